#pragma once
// The controls of the work area and its toolbox: a pager whose tab bar is separate from
// its pages, a top splitter, list boxes that a right-click does not select, a colour
// panel, picture tool buttons, and the file dialogs.

#include "app/data/ColorInfo.h"
#include "platform/ui/Events.h"

#include <QListWidget>
#include <QObject>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;
class QTabBar;

namespace zv::app {

// A page of a TAdvOfficePager; its caption is the tab's text.
class TAdvOfficePage : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    explicit TAdvOfficePage(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool visible);

    std::function<void()> OnCaptionChanged; // for the pager

private:
    friend class TAdvOfficePager;
    QString caption_;
    bool tabVisible_ = true;
};

// A pager: stacked pages and a tab bar that only offers them. The active page changes
// only through SetActivePage or a click on a tab (which OnChanging may refuse); hiding
// or showing tabs never changes it, also when the active page's own tab is hidden.
class TAdvOfficePager : public QWidget {
    Q_OBJECT
public:
    enum class TabPosition { Top, Bottom };
    explicit TAdvOfficePager(TabPosition position, QWidget* parent = nullptr);

    // Adds a page (the pager takes it) with its caption.
    TAdvOfficePage* AddPage(const char* name, const QString& caption);
    int PageCount() const { return int(pages_.size()); }
    TAdvOfficePage* Page(int index) const { return pages_.value(index); }

    TAdvOfficePage* ActivePage() const { return active_; }
    int ActivePageIndex() const { return int(pages_.indexOf(active_)); }
    void SetActivePage(TAdvOfficePage* page);
    void SetActivePageIndex(int index) { SetActivePage(Page(index)); }

    QTabBar* TabBar() const { return tabs_; }
    // The pages whose tab is shown, in page order.
    QList<TAdvOfficePage*> VisibleTabs() const;

    // Before a tab click changes the page: set allow to false to keep the current one.
    std::function<void(TAdvOfficePage* newPage, bool& allow)> OnChanging;
    std::function<void()> OnChange;

private:
    void rebuildTabs();
    void tabClicked(int tab);

    QTabBar* tabs_;
    QStackedWidget* stack_;
    QList<TAdvOfficePage*> pages_;
    TAdvOfficePage* active_ = nullptr;
    QList<TAdvOfficePage*> tabPages_; // the page of each tab
};

// A 5-pixel bar below a top-aligned control that resizes it by dragging.
class TAdvSplitter : public QWidget {
    Q_OBJECT
public:
    TAdvSplitter(QWidget* target, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QWidget* target_;
    int pressY_ = 0;
    int startHeight_ = 0;
};

// What a right-click asks before a list's popup menu opens: set handled to keep it shut.
using TContextPopupEvent = std::function<void(QObject* sender, QPoint position, bool& handled)>;

// How the work area's lists answer the mouse, over a Qt item view: a right-click neither
// selects nor moves the current item; OnClick runs when the user selects an item by mouse
// or keyboard (also the same item again by mouse), never when the code selects one; the
// popup menu opens on a right-click unless OnContextPopup says it is handled.
template <typename ItemView> class TListRules : public ItemView {
public:
    using ItemView::ItemView;

    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }
    QMenu* PopupMenu() const { return popupMenu_; }
    // The index of the item at a client point, -1 when none.
    virtual int ItemAtPos(QPoint position) const = 0;
    // The selected item, -1 when none.
    virtual int ItemIndex() const = 0;

    zv::ui::TNotifyEvent OnClick;
    TContextPopupEvent OnContextPopup;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void click();

private:
    QMenu* popupMenu_ = nullptr;
    bool leftPressed_ = false;
};

// A list box of lines with a fixed item height.
class TListBox : public TListRules<QListWidget> {
    Q_OBJECT
public:
    explicit TListBox(QWidget* parent = nullptr);

    void SetItemHeight(int height);
    int ItemHeight() const { return itemHeight_; }
    int ItemAtPos(QPoint position) const override;
    int ItemIndex() const override { return currentRow(); }

private:
    int itemHeight_ = 17;
};

// A list box of text columns.
class TColumnListBox : public TListRules<QTreeWidget> {
    Q_OBJECT
public:
    explicit TColumnListBox(QWidget* parent = nullptr);

    void SetItemHeight(int height);
    int ItemAtPos(QPoint position) const override;
    int ItemIndex() const override;
    void SetItemIndex(int index); // selects without OnClick

private:
    int itemHeight_ = 16;
};

// "No colour": a panel or swatch that shows none.
inline constexpr TColorValue clNone = 0x1FFFFFFF;

// A flat panel of one colour (clNone draws nothing) with a hint and a Tag.
class TColorPanel : public QWidget {
    Q_OBJECT
public:
    explicit TColorPanel(QWidget* parent = nullptr);

    TColorValue Color() const { return color_; }
    void SetColor(TColorValue color);
    QString Hint() const { return toolTip(); }
    void SetHint(const QString& hint) { setToolTip(hint); }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    zv::ui::TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColorValue color_ = clNone;
    int tag_ = 0;
};

// A 38 x 38 picture button; with an action it takes the action's hint, enabled and down
// state and runs it when clicked.
class TToolBoxButton : public QToolButton {
    Q_OBJECT
public:
    explicit TToolBoxButton(QWidget* parent = nullptr);

protected:
    // Lit under the mouse: dark again after a dialog that took the mouse away.
    bool event(QEvent* event) override;
};

// A file dialog as the forms keep it: its settings live on between uses and the
// localizer reaches its title. Filters are written as "text|patterns|text|patterns",
// patterns separated by ";".
class TFileDialog : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Title READ Title WRITE SetTitle)
public:
    enum class Kind { Open, Save };
    explicit TFileDialog(Kind kind, QObject* parent = nullptr);

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }
    Kind DialogKind() const { return kind_; }

    QString Filter;
    QString InitialDir;
    QString FileName;
    QString DefaultExt;

    // Shows the dialog; true with FileName set when the user accepts.
    bool Execute(QWidget* parent = nullptr);

private:
    Kind kind_;
    QString title_;
};

// Qt's name filters ("text (*.a *.b)") of a filter written as above.
QStringList QtNameFilters(const QString& filter);

// Answers every file dialog for its lifetime (tests): the chosen file, or nothing for Cancel.
class ScopedFileDialogAnswers {
public:
    using Answer = std::function<std::optional<QString>(const TFileDialog& dialog)>;
    explicit ScopedFileDialogAnswers(Answer answer);
    ~ScopedFileDialogAnswers();
    ScopedFileDialogAnswers(const ScopedFileDialogAnswers&) = delete;
    ScopedFileDialogAnswers& operator=(const ScopedFileDialogAnswers&) = delete;

private:
    Answer previous_;
};

} // namespace zv::app
