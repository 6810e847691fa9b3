#include "platform/system/Settings.h"

#include "platform/ui/Text.h"

#include <QSettings>
#include <QStandardPaths>

#include <array>

namespace zv::sys {

IniSettingsStore::IniSettingsStore(const QString& path)
    : settings_(std::make_unique<QSettings>(path, QSettings::IniFormat))
{
}

IniSettingsStore::~IniSettingsStore() = default;

std::optional<QString> IniSettingsStore::value(const QString& name) const
{
    const QVariant v = settings_->value(name);
    if (!v.isValid())
        return std::nullopt;
    // An unquoted value with commas comes back split; take it as the text it was.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

void IniSettingsStore::setValue(const QString& name, const QString& text)
{
    settings_->setValue(name, text);
}

void IniSettingsStore::remove(const QString& name)
{
    settings_->remove(name);
}

bool IniSettingsStore::flush()
{
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

QString settingsFilePath()
{
    const QString overridden = qEnvironmentVariable("ZEPRA_SETTINGS_FILE");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/quillmark/ZepraViewer.conf");
}

QString readString(const SettingsStore& store, const QString& name, const QString& fallback)
{
    return store.value(name).value_or(fallback);
}

int readInteger(const SettingsStore& store, const QString& name, int fallback)
{
    const std::optional<QString> text = store.value(name);
    if (!text)
        return fallback;
    bool ok = false;
    const int v = text->trimmed().toInt(&ok, 10);
    return ok ? v : fallback;
}

bool readBoolean(const SettingsStore& store, const QString& name, bool fallback)
{
    static const std::array<QString, 3> trueTexts{"TRUE", "YES", "Y"};
    static const std::array<QString, 3> falseTexts{"FALSE", "NO", "N"};
    const std::optional<QString> text = store.value(name);
    if (!text)
        return fallback;
    for (const QString& t : trueTexts)
        if (ui::asciiSameText(*text, t))
            return true;
    for (const QString& t : falseTexts)
        if (ui::asciiSameText(*text, t))
            return false;
    return fallback;
}

QStringList readStringList(const SettingsStore& store, const QString& name, const QString& itemName)
{
    QStringList items;
    const int count = readInteger(store, name + QStringLiteral("/Count"), 0);
    for (int i = 0; i < count; ++i) {
        const std::optional<QString> item =
            store.value(name + QLatin1Char('/') + itemName + QString::number(i));
        if (!item)
            break;
        items.append(*item);
    }
    return items;
}

void writeString(SettingsStore& store, const QString& name, const QString& value)
{
    store.setValue(name, value);
}

void writeInteger(SettingsStore& store, const QString& name, int value)
{
    store.setValue(name, QString::number(value));
}

void writeBoolean(SettingsStore& store, const QString& name, bool value)
{
    store.setValue(name, value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
}

void writeStringList(SettingsStore& store, const QString& name, const QStringList& items,
                     const QString& itemName)
{
    store.remove(name);
    writeInteger(store, name + QStringLiteral("/Count"), int(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i)
        store.setValue(name + QLatin1Char('/') + itemName + QString::number(i), items[i]);
}

} // namespace zv::sys
