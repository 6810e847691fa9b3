#pragma once
// The program's settings: one INI file in the user's configuration folder
// ("quillmark/ZepraViewer.conf"), or the file named by ZEPRA_SETTINGS_FILE.
// Values keep the forms the program has always stored: strings, integers,
// Booleans written "TRUE"/"FALSE" (read TRUE/YES/Y and FALSE/NO/N in any ASCII case)
// and string lists as a sub-key with "Count" and "Item0".."ItemN-1".
//
// The file is the user's: values are read as written (no escapes; enclosing quotes are
// dropped, since INI files are often written with them), names and sections match in any ASCII case,
// and a write-back changes only the lines of the values that are missing or differ.
// Comments, other sections, unknown lines, the text encoding (UTF-8, UTF-16 with a byte
// order mark, or an 8-bit code page read as Windows-1253) and the line ends stay as they
// are, and a file in which nothing changes is not written at all. A path that is a
// symbolic link, a special file or a file too large to be ours is read (or taken as
// empty) but never written over.

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace zv::sys {

// Raw text values by name; "Group/Name" addresses a value of a sub-key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> value(const QString& name) const = 0;
    virtual void setValue(const QString& name, const QString& text) = 0;
    // Removes a value, or a sub-key with everything in it.
    virtual void remove(const QString& name) = 0;
    // Writes the values back; false when that was refused. Values set stay in force.
    virtual bool flush() = 0;
};

class IniSettingsStore : public SettingsStore {
public:
    explicit IniSettingsStore(const QString& path);
    ~IniSettingsStore() override;
    IniSettingsStore(const IniSettingsStore&) = delete;
    IniSettingsStore& operator=(const IniSettingsStore&) = delete;

    std::optional<QString> value(const QString& name) const override;
    void setValue(const QString& name, const QString& text) override;
    void remove(const QString& name) override;
    bool flush() override;

private:
    class Document;
    QString path_;
    std::unique_ptr<Document> document_;
};

// $ZEPRA_SETTINGS_FILE when set, else <user config folder>/quillmark/ZepraViewer.conf.
QString settingsFilePath();

// Typed access with the stored forms; a missing or malformed value gives the default.
QString readString(const SettingsStore& store, const QString& name, const QString& fallback);
int readInteger(const SettingsStore& store, const QString& name, int fallback);
bool readBoolean(const SettingsStore& store, const QString& name, bool fallback);
// Empty when the sub-key or its "Count" is missing; stops at the first missing item.
QStringList readStringList(const SettingsStore& store, const QString& name,
                           const QString& itemName = QStringLiteral("Item"));

// Each writes only when the value is missing or its stored text differs.
void writeString(SettingsStore& store, const QString& name, const QString& value);
void writeInteger(SettingsStore& store, const QString& name, int value);
void writeBoolean(SettingsStore& store, const QString& name, bool value);
// A list that differs replaces the whole sub-key, so no item of a longer earlier list is left.
void writeStringList(SettingsStore& store, const QString& name, const QStringList& items,
                     const QString& itemName = QStringLiteral("Item"));

} // namespace zv::sys
