#pragma once
// One owner-drawn colour list of the toolbox: every item is a swatch text (SwatchText.h),
// drawn as a strip of swatches (catalogue and favourites) or as the three blocks of a
// combination. Moving the mouse over the list shows the swatch under it in the list's info
// panel; a left click picks the swatch hit by that click, in this list, and nothing else;
// the popup menu opens only on a swatch of the selected item. Each list keeps its own hover
// state, and selecting an item from code (SelectItem) never picks a colour.

#include "app/data/SwatchText.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <optional>

namespace zv::app {

// The lists' own colour, 15262943 in the stored layout.
inline constexpr TColorValue ColorListColor = 15262943;

// A panel's colour as its background.
void SetPanelColor(QWidget& panel, const QColor& color);

class TColorListBox : public QListWidget {
    Q_OBJECT
public:
    enum class ItemStyle { Strip, Combination };

    TColorListBox(ItemStyle style, QWidget* parent = nullptr);
    ~TColorListBox() override;

    ItemStyle Style() const { return style_; }
    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);

    // The info panel shown while the mouse is over the list, with its swatch and label.
    void SetInfoPanel(QWidget* panel, QWidget* swatch, QLabel* label);
    // Whether leaving the list hides the info panel.
    void SetHideInfoOnLeave(bool hide) { hideInfoOnLeave_ = hide; }
    void SetPopupMenu(QMenu* menu) { popupMenu_ = menu; }

    // Suspends and resumes drawing around a rebuild; pairs nest.
    void BeginUpdate();
    void EndUpdate();
    // Selects the item (or nothing for -1) and scrolls it to the top, without picking.
    void SelectItem(int row, bool toTop = true);
    // Selects a found item as SelectItem does and marks it for the eye until the mouse comes
    // into the list: its frame, and its first swatch with the name in the info panel. The
    // hover stays as it was, so nothing is picked or added by it.
    void ShowFound(int row);
    // The row that ShowFound marks, or -1.
    int FoundRow() const;

    // The swatch under a point of the viewport: the group, or nothing for no item or a
    // margin. itemFound tells whether an item lies under the point.
    std::optional<SwatchGroup> SwatchAt(QPoint point, bool* itemFound = nullptr) const;
    // The swatch last hovered in this list.
    const std::optional<SwatchGroup>& Hover() const { return hover_; }

    // The swatch under the mouse changed (HoverColor and HoverColorName follow it).
    std::function<void(const SwatchGroup&)> OnHover;
    // A left click hit this swatch.
    std::function<void(const SwatchGroup&)> OnPick;
    // Before the popup menu opens on a right click at a viewport point: set handled to keep
    // it shut. Without it, PopupAllowed decides.
    std::function<void(QObject* sender, QPoint position, bool& handled)> OnContextPopup;

    // The popup rule: the point lies on a swatch of the selected item, whose name the info
    // label then shows (the swatch becomes this list's hover, for the menu to act on).
    bool PopupAllowed(QPoint position);

    // Draws one item into rect (viewport coordinates) as the list does.
    void DrawItem(QPainter& painter, int row, const QRect& rect, bool focused) const;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Hover tracking at a viewport point: true when a swatch was hit.
    bool trackHover(QPoint point);
    void showHover(const SwatchGroup& group);

    ItemStyle style_;
    int itemHeight_ = 17;
    QPointer<QWidget> infoPanel_;
    QPointer<QWidget> infoSwatch_;
    QPointer<QLabel> infoLabel_;
    QPointer<QMenu> popupMenu_;
    bool hideInfoOnLeave_ = true;
    std::optional<SwatchGroup> hover_;
    int pressedRow_ = -1;
    int foundRow_ = -1;
    int updateDepth_ = 0;
};

} // namespace zv::app
