#pragma once
// A non-windowed button made of nothing but pictures: Image while idle (tiled over the
// whole button), OverImage while the mouse is over it, DownImage while the left button
// is held on it or while it is checked, DisableImage while it is disabled. Buttons that
// share a non-zero CheckGroup under one parent behave like radio buttons.
// The picture getters hand out the button's own picture objects: loading into them
// changes the picture without repaint or resize; it shows at the next paint.

#include "components/qbtExport.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphics.h"

#include <functional>

class QBT_EXPORT TmirelImageButton : public zv::ui::TGraphicControl {
    Q_OBJECT
    Q_PROPERTY(zv::ui::TPicture* Image READ Image WRITE SetImage)
    Q_PROPERTY(zv::ui::TPicture* DownImage READ DownImage WRITE SetDownImage)
    Q_PROPERTY(zv::ui::TPicture* OverImage READ OverImage WRITE SetOverImage)
    Q_PROPERTY(bool Checked READ Checked WRITE SetChecked)
    Q_PROPERTY(int CheckGroup READ CheckGroup WRITE SetCheckGroup)
    Q_PROPERTY(zv::ui::TPicture* DisableImage READ DisableImage WRITE SetDisableImage)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(bool AllowAllUp READ AllowAllUp WRITE SetAllowAllUp)
    Q_PROPERTY(int PushOffset READ PushOffset WRITE SetPushOffset)
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutosize)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(QMenu* PopupMenu READ PopupMenu WRITE SetPopupMenu)
    Q_PROPERTY(bool ShowHint READ ShowHint WRITE SetShowHint)
public:
    // Empty pictures, idle, AutoSize on; nothing is resized or painted.
    explicit TmirelImageButton(QWidget* owner = nullptr);
    ~TmirelImageButton() override;

    zv::ui::TPicture* Image() { return &normalPicture_; }
    zv::ui::TPicture* DownImage() { return &downPicture_; }
    zv::ui::TPicture* OverImage() { return &overPicture_; }
    zv::ui::TPicture* DisableImage() { return &disabledPicture_; }
    // Copy the picture (nothing when it is the button's own), then paint; SetImage
    // first takes the picture's size when AutoSize is on, SetDisableImage paints only
    // while the button is disabled.
    void SetImage(const zv::ui::TPicture* picture);
    void SetDownImage(const zv::ui::TPicture* picture);
    void SetOverImage(const zv::ui::TPicture* picture);
    void SetDisableImage(const zv::ui::TPicture* picture);

    bool Checked() const { return checked_; }
    void SetChecked(bool checked);
    int CheckGroup() const { return checkGroup_; }
    void SetCheckGroup(int group) { checkGroup_ = group; }
    // Takes effect at the next paint.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent) { transparent_ = transparent; }
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool allow) { allowAllUp_ = allow; }
    // Kept and stored; nothing reads it.
    int PushOffset() const { return pushOffset_; }
    void SetPushOffset(int offset) { pushOffset_ = offset; }
    bool AutoSize() const { return autoSize_; }
    // On: the button takes the size of Image (0 x 0 without a graphic). No paint.
    void SetAutosize(bool autoSize);

    void SetEnabled(bool enabled) override;
    void setVisible(bool visible) override;
    void WndProc(zv::ui::TMessage& message) override;

    // Calls place(x, y) for each tile of a w x h picture over a width x height button:
    // every row ends after the first tile whose left edge lies beyond the width, rows
    // follow while their top lies above the height, and the first tile is always placed.
    // A picture without area places no tile.
    static void ForEachTile(int w, int h, int width, int height, const std::function<void(int x, int y)>& place);

protected:
    void PaintCanvas(QPainter& canvas) override;
    void MouseDown(zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y) override;
    void MouseUp(zv::ui::TMouseButton button, zv::ui::TShiftState shift, int x, int y) override;
    void MouseMove(zv::ui::TShiftState shift, int x, int y) override;
    // Hidden (itself or with its window) or disabled while pressed, the button gets no
    // release: it starts idle again.
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum MouseState { Idle = 0, Over = 1, Pressed = 2 };

    void MsgMouseEnter();
    void MsgMouseLeave();
    void CMButtonPressed(const zv::ui::TMessage& message);
    void UpdateExclusive();
    void DrawTiledImage(QPainter& canvas);
    // The picture at (0, 0), or the tiled Image when it holds no graphic.
    void DrawSingle(QPainter& canvas, const zv::ui::TPicture& picture);
    void setMouseState(int state);
    void resetMouseState();

    zv::ui::TPicture overPicture_;
    zv::ui::TPicture downPicture_;
    zv::ui::TPicture normalPicture_;
    int mouseState_ = Idle;
    bool autoSize_ = true;
    bool checked_ = false;
    int checkGroup_ = 0;
    zv::ui::TPicture disabledPicture_;
    bool transparent_ = false;
    bool allowAllUp_ = false;
    int pushOffset_ = 0;
};
