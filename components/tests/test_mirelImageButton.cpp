/*
 * Checks TmirelImageButton through the pixels it leaves on a black parent, and through its
 * callbacks, check state and meta-object. Fixture builds a 30 x 20 button whose pictures are solid
 * blocks, each in its own colour, so grabbing the parent and reading one pixel tells which picture
 * was drawn, or that none was. The table tests set pictures, check state, input and enabled state
 * in a fixed order before sampling. Other tests call ForEachTile directly, replay mouse sequences,
 * log callback order, exercise check-group broadcasts and auto-sizing, count repaints and list the
 * published properties.
 */
#include "components/mirelImageButton.h"
#include "platform/ui/tests/MouseEvents.h"

#include <QMetaProperty>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace zv::ui;
using namespace zv::ui::test_support;

namespace {

const QRgb kNone = qRgb(0, 0, 0); // nothing drawn: the parent's black shows
// Each picture gets a colour no other uses, so one sampled pixel is enough to tell which picture
// was drawn.
const QRgb kNormal = qRgb(255, 0, 0);
const QRgb kOver = qRgb(0, 255, 0);
const QRgb kDown = qRgb(0, 0, 255);
const QRgb kDisabled = qRgb(128, 128, 128);

// Fills an ARGB32 image with an opaque qRgb colour and loads it into a fresh picture's bitmap, so
// no pixel of the result is transparent.
TPicture solid(int w, int h, QRgb colour)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    TPicture picture;
    picture.Bitmap().SetImage(image);
    return picture;
}

// A 30 x 20 button: the idle picture is 10 x 10 (tiled), the others 8 x 8 at (0, 0).
// Inside samples (2, 2), Outside (25, 15): only the tiled picture reaches it.
const QPoint kInside{2, 2};
const QPoint kOutside{25, 15};

// Chooses which of the four pictures the fixture loads. All are on by default, and a designated
// initialiser such as {.down = false} switches off just one.
struct Pictures {
    bool normal = true, over = true, down = true, disabled = true;
};

struct Fixture {
    // Declared before button, so the parent is constructed first and destroyed last; the button is
    // created as its child.
    QWidget parent;
    TmirelImageButton button{&parent};

    explicit Fixture(Pictures p = {})
    {
        parent.resize(100, 100);
        // A black background makes kNone the colour read wherever the button leaves a pixel
        // undrawn.
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, Qt::black);
        parent.setPalette(palette);
        // With autosize off, the 30 x 20 bounds stay fixed instead of following the loaded
        // picture's size.
        button.SetAutosize(false);
        button.SetBounds(0, 0, 30, 20);
        if (p.normal)
            button.Image()->Assign(solid(10, 10, kNormal));
        if (p.over)
            button.OverImage()->Assign(solid(8, 8, kOver));
        if (p.down)
            button.DownImage()->Assign(solid(8, 8, kDown));
        if (p.disabled)
            button.DisableImage()->Assign(solid(8, 8, kDisabled));
    }

    // Renders the parent, button included, and reads one pixel at the button's position plus
    // point, so callers pass button coordinates. With the button at (0, 0), kOutside reads parent
    // pixel (25, 15).
    QRgb at(QPoint point) { return parent.grab().toImage().pixel(button.pos() + point); }
};

// Counts the button's paints; the window is shown so that Paint really draws.
class CountingButton : public TmirelImageButton {
public:
    using TmirelImageButton::TmirelImageButton;
    int paints = 0;

protected:
    // Counts each paint before delegating, so a test can compare the count before and after a
    // change to see whether that change repainted.
    void PaintCanvas(QPainter& canvas) override
    {
        ++paints;
        TmirelImageButton::PaintCanvas(canvas);
    }
};

} // namespace

TEST(ImageButton, PaintChoices)
{
    using Input = std::function<void(TmirelImageButton&)>;
    const Input idle = [](TmirelImageButton&) {};
    const Input over = [](TmirelImageButton& b) { enter(b); };
    const Input pressed = [](TmirelImageButton& b) { press(b, Qt::LeftButton); };
    struct Case {
        const char* name;
        Pictures pictures;
        bool enabled;
        bool checked;
        Input input;
        QRgb inside;
        QRgb outside;
    };
    // Each row gives the pictures loaded, enabled, checked, the input, and then the colours
    // expected at kInside and kOutside. For example, "idle checked: down" expects kDown inside and
    // black outside, because the 8 x 8 down picture does not reach (25, 15). Only the tiled idle
    // picture reaches that far.
    const Case cases[] = {
        {"idle: tiled", {}, true, false, idle, kNormal, kNormal},
        {"idle checked: down", {}, true, true, idle, kDown, kNone},
        {"idle checked without down: tiled", {.down = false}, true, true, idle, kNormal, kNormal},
        {"over", {}, true, false, over, kOver, kNone},
        {"over checked: over", {}, true, true, over, kOver, kNone},
        {"over without over picture: tiled", {.over = false}, true, false, over, kNormal, kNormal},
        {"pressed", {}, true, false, pressed, kDown, kNone},
        {"pressed without down picture: tiled", {.down = false}, true, false, pressed, kNormal, kNormal},
        {"disabled", {}, false, false, idle, kDisabled, kNone},
        {"disabled and over", {}, false, false, over, kDisabled, kNone},
        {"disabled without its picture: idle", {.disabled = false}, false, false, idle, kNormal, kNormal},
        {"disabled without its picture: over", {.disabled = false}, false, false, over, kOver, kNone},
        {"disabled without its picture: checked", {.disabled = false}, false, true, idle, kDown, kNone},
        {"no idle picture: nothing", {.normal = false}, true, false, over, kNone, kNone},
        {"no idle picture, checked: nothing", {.normal = false}, true, true, idle, kNone, kNone},
        {"no idle picture, disabled: nothing", {.normal = false}, false, false, idle, kNone, kNone},
    };
    // Each case gets a fresh Fixture, so no hover, press or check state carries over into the next
    // case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f(c.pictures);
        // Checked is set before the input, so the input runs against an already checked button.
        f.button.SetChecked(c.checked);
        c.input(f.button);
        // Enabled is applied last, after hover or press have reached an enabled button. This is
        // how the "disabled and over" rows combine the two states.
        f.button.SetEnabled(c.enabled);
        EXPECT_EQ(f.at(kInside), c.inside);
        EXPECT_EQ(f.at(kOutside), c.outside);
    }
}

TEST(ImageButton, TransparentFlagReachesTheGraphics)
{
    Fixture f({.over = false, .down = false, .disabled = false});
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(kNormal);
    image.setPixel(0, 9, kDown); // bottom-left: the transparent colour
    image.setPixel(2, 2, kDown);
    // Replaces the bitmap inside the existing picture object. The next grab draws the new pixels.
    f.button.Image()->Bitmap().SetImage(image);
    EXPECT_EQ(f.at(kInside), kDown);
    // With the flag on, pixels of the bottom-left colour are left undrawn. Pixel (2, 2) then shows
    // the black parent, while (3, 3), which is kNormal, is still drawn.
    f.button.SetTransparent(true);
    EXPECT_EQ(f.at(kInside), kNone);
    EXPECT_EQ(f.at({3, 3}), kNormal);
}

TEST(ImageButton, Tiling)
{
    struct Case {
        int w, h, width, height;
        std::vector<QPoint> tiles;
    };
    // Each case lists the exact tile origins ForEachTile reports, row by row. A 10 x 10 picture
    // over 15 x 20 yields columns 0, 10 and 20 in rows 0 and 10. A picture with a zero width or
    // height yields no tiles at all.
    const Case cases[] = {
        {30, 10, 100, 10, {{0, 0}, {30, 0}, {60, 0}, {90, 0}, {120, 0}}},
        {10, 10, 15, 20, {{0, 0}, {10, 0}, {20, 0}, {0, 10}, {10, 10}, {20, 10}}},
        {40, 40, 10, 0, {{0, 0}}}, // the first tile even at height 0
        {0, 10, 100, 100, {}},
        {10, 0, 100, 100, {}},
        {0, 0, 0, 0, {}},
    };
    for (const Case& c : cases) {
        std::vector<QPoint> tiles;
        // Origins are collected in call order, so the comparison checks the order as well as the
        // positions.
        TmirelImageButton::ForEachTile(c.w, c.h, c.width, c.height, [&](int x, int y) { tiles.push_back({x, y}); });
        EXPECT_EQ(tiles, c.tiles) << c.w << "x" << c.h << " over " << c.width << "x" << c.height;
    }

    // An idle picture without area paints nothing and ends.
    Fixture f({.over = false, .down = false, .disabled = false});
    f.button.Image()->SetGraphic(std::make_unique<TBitmap>());
    EXPECT_EQ(f.at(kInside), kNone);

    // The last row repeats the top rows of the picture below its height.
    Fixture g({.over = false, .down = false, .disabled = false});
    QImage striped(10, 10, QImage::Format_ARGB32);
    striped.fill(kNormal);
    for (int x = 0; x < 10; ++x)
        striped.setPixel(x, 0, kDown);
    g.button.Image()->Bitmap().SetImage(striped);
    // The button is 20 high and the picture 10, so y 10 begins the second row of tiles. Button row
    // 10 shows picture row 0 (kDown), and row 11 shows picture row 1 (kNormal).
    EXPECT_EQ(g.at({5, 10}), kDown);
    EXPECT_EQ(g.at({5, 11}), kNormal);
}

TEST(ImageButton, MouseSequences)
{
    struct Step {
        std::function<void(TmirelImageButton&)> input;
        QRgb shows;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const auto at = [](QPoint p) { return p; };
    // Each step applies one input and names the picture expected at kInside afterwards. The first
    // case shows that a held left press keeps the down picture while the pointer leaves and comes
    // back, and only a release ends it.
    const Case cases[] = {
        {"enter, press, drag out and back, release, leave",
         {{[](auto& b) { enter(b); }, kOver},
          {[](auto& b) { press(b, Qt::LeftButton); }, kDown},
          {[](auto& b) { leave(b); }, kDown},
          {[&](auto& b) {
               // Dragging to (50, 50), outside the 30 x 20 button, with the left button held still
               // shows kDown.
               move(b, at({50, 50}), Qt::LeftButton);
           },
           kDown},
          {[](auto& b) { enter(b); }, kDown},
          {[](auto& b) {
               move(b, {3, 3}, Qt::LeftButton);
           },
           kDown},
          {[](auto& b) { release(b, Qt::LeftButton); }, kNormal},
          {[](auto& b) {
               // After the release, a move with no button held shows the over picture again,
               // because the pointer is inside.
               move(b, {4, 4});
           },
           kOver},
          {[](auto& b) { leave(b); }, kNormal}}},
        {"release outside ends the press",
         {{[](auto& b) { press(b, Qt::LeftButton); }, kDown},
          {[](auto& b) {
               // The release arrives at (60, 60), outside the button, yet the next expected
               // picture is kNormal.
               release(b, Qt::LeftButton, {60, 60});
           },
           kNormal}}},
        {"right button: no pressed picture",
         {{[](auto& b) { enter(b); }, kOver},
          {[](auto& b) { press(b, Qt::RightButton); }, kOver},
          {[](auto& b) { release(b, Qt::RightButton); }, kOver}}},
        {"a right release ends a left press",
         {{[](auto& b) { press(b, Qt::LeftButton); }, kDown}, {[](auto& b) { release(b, Qt::RightButton); }, kNormal}}},
        {"a move while idle hovers",
         {{[](auto& b) {
               move(b, {1, 1});
           },
           kOver}}},
        // Qt gives no release to a disabled or hidden button.
        {"disabled while pressed starts idle again",
         {{[](auto& b) { press(b, Qt::LeftButton); }, kDown},
          {[](auto& b) { b.SetEnabled(false); }, kDisabled},
          {[](auto& b) { b.SetEnabled(true); }, kNormal},
          {[](auto& b) {
               move(b, {1, 1});
           },
           kOver}}},
        {"hidden while pressed starts idle again",
         {{[](auto& b) { press(b, Qt::LeftButton); }, kDown},
          {[](auto& b) {
               // Hiding and showing again within one step drops the press, so the button returns
               // to the normal picture.
               b.SetVisible(false);
               b.SetVisible(true);
           },
           kNormal},
          {[](auto& b) {
               move(b, {1, 1});
           },
           kOver}}},
    };
    // index numbers the steps so that a failure names the step that showed the wrong picture.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        int index = 0;
        for (const Step& step : c.steps) {
            step.input(f.button);
            EXPECT_EQ(f.at(kInside), step.shows) << "step " << index++;
        }
    }
}

TEST(ImageButton, ClickOrderAndDoubleClick)
{
    Fixture f;
    // Group 1 with AllowAllUp lets one click check the button and a later one uncheck it, so the
    // log records the state flipping.
    f.button.SetCheckGroup(1);
    f.button.SetAllowAllUp(true);
    QStringList log;
    auto state = [&] { return QString(f.button.Checked() ? "checked" : "unchecked"); };
    f.button.OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, &f.button);
        log << "click " + state();
    };
    f.button.OnDblClick = [&](QObject*) { log << "dblclick"; };
    f.button.OnMouseDown = [&](QObject*, TMouseButton, TShiftState s, int, int) {
        log << (s.testFlag(ShiftFlag::ssDouble) ? "double down" : "down");
    };
    f.button.OnMouseUp = [&](QObject*, TMouseButton, TShiftState, int, int) { log << "up " + state(); };

    // A single click, then a double click with its release.
    press(f.button, Qt::LeftButton);
    release(f.button, Qt::LeftButton);
    doubleClick(f.button, Qt::LeftButton);
    release(f.button, Qt::LeftButton);
    // OnClick sees the button still unchecked, while OnMouseUp already sees it checked. The double
    // click fires OnDblClick before the mouse-down carrying ssDouble, and no OnClick is logged for
    // it. The release after the double click unchecks the button.
    EXPECT_EQ(log, (QStringList{"down", "click unchecked", "up checked", "dblclick", "double down", "up unchecked"}));
}

TEST(ImageButton, CheckGroups)
{
    QWidget first;
    QWidget second;
    // a, b and other share the parent first; elsewhere lives under second, so it is in group 1 but
    // on another parent.
    TmirelImageButton a(&first), b(&first), other(&first), elsewhere(&second);
    for (auto* button : {&a, &b, &elsewhere})
        button->SetCheckGroup(1);
    other.SetCheckGroup(2);
    const auto click = [](TmirelImageButton& button) {
        press(button, Qt::LeftButton);
        release(button, Qt::LeftButton);
    };
    const auto checks = [&] {
        return std::vector<bool>{a.Checked(), b.Checked(), other.Checked(), elsewhere.Checked()};
    };
    // other (group 2) and elsewhere (group 1 on the other parent) start checked. Every expected
    // vector below keeps both of them checked.
    other.SetChecked(true);
    elsewhere.SetChecked(true);

    click(a);
    EXPECT_EQ(checks(), (std::vector<bool>{true, false, true, true}));
    click(b);
    // Checking b unchecks a, leaving at most one checked button in group 1 under first.
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, true, true}));
    click(b); // AllowAllUp off: cannot be unchecked
    EXPECT_EQ(checks(), (std::vector<bool>{false, true, true, true}));
    // With AllowAllUp off, unchecking the only checked button of the group through SetChecked is
    // refused, just as a click is.
    b.SetChecked(false);
    EXPECT_TRUE(b.Checked());

    // A broadcast copies the sender's AllowAllUp into the rest of its group.
    a.SetAllowAllUp(true);
    a.SetChecked(true);
    // Only b, which is in the same group under the same parent, receives AllowAllUp. elsewhere and
    // other keep false.
    EXPECT_TRUE(b.AllowAllUp());
    EXPECT_FALSE(elsewhere.AllowAllUp());
    EXPECT_FALSE(other.AllowAllUp());
    // With AllowAllUp now on, clicking the checked button a unchecks it, leaving all of group 1 on
    // first up.
    click(a);
    EXPECT_EQ(checks(), (std::vector<bool>{false, false, true, true}));

    // Group 0: clicks never check.
    TmirelImageButton plain(&first);
    click(plain);
    EXPECT_FALSE(plain.Checked());
}

// The group message names its sender by a number that may be anything.
TEST(ImageButton, GroupMessageFromNoButtonChangesNothing)
{
    QWidget parent;
    TmirelImageButton button(&parent);
    QWidget foreign(&parent);
    button.SetCheckGroup(1);
    button.SetChecked(true);
    int local = 0;
    // The three sender values are zero, a widget that is not a button, and the address of a plain
    // int. After each one the button stays checked and AllowAllUp stays false.
    for (const LPARAM sender : {LPARAM(0), reinterpret_cast<LPARAM>(&foreign), reinterpret_cast<LPARAM>(&local)}) {
        // Group 1 matches the button's own group, so only the sender value differs from message to
        // message.
        TMessage message{CM_BUTTONPRESSED, 1, sender, 0};
        button.WndProc(message);
        EXPECT_TRUE(button.Checked());
        EXPECT_FALSE(button.AllowAllUp());
    }
}

TEST(ImageButton, AutoSizeByPropertyVersusByLoading)
{
    QWidget parent;
    TmirelImageButton button(&parent);
    // A new button starts with autosize on.
    EXPECT_TRUE(button.AutoSize());
    button.SetBounds(5, 6, 50, 40);

    button.Image()->Assign(solid(12, 7, kNormal)); // straight into the object: no resize
    EXPECT_EQ(button.geometry(), QRect(5, 6, 50, 40));
    // Turning the property on resizes the button to the current 12 x 7 picture at once, keeping
    // its position at (5, 6).
    button.SetAutosize(true);
    EXPECT_EQ(button.geometry(), QRect(5, 6, 12, 7));

    const TPicture larger = solid(20, 30, kNormal);
    button.SetImage(&larger);
    EXPECT_EQ(button.geometry(), QRect(5, 6, 20, 30));
    const TPicture empty;
    // An empty picture shrinks the button to 0 x 0.
    button.SetImage(&empty);
    EXPECT_EQ(button.geometry(), QRect(5, 6, 0, 0));

    // With autosize off, loading the 20 x 30 picture leaves the 0 x 0 bounds unchanged.
    button.SetAutosize(false);
    button.SetImage(&larger);
    EXPECT_EQ(button.geometry(), QRect(5, 6, 0, 0));
    button.SetImage(button.Image()); // its own picture: nothing happens
    EXPECT_EQ(button.Image()->Width(), 20);
}

TEST(ImageButton, WhichChangesPaint)
{
    QWidget parent;
    parent.resize(100, 100);
    CountingButton button(&parent);
    button.SetAutosize(false);
    button.SetBounds(50, 50, 30, 20); // away from where the pointer rests when the window shows
    button.Image()->Assign(solid(10, 10, kNormal));
    // Showing the window and processing events lets the first paint happen before any counting
    // starts.
    parent.show();
    QApplication::processEvents();
    const TPicture picture = solid(8, 8, kOver);

    struct Case {
        const char* name;
        std::function<void()> change;
        int paints;
    };
    // The cases run in order against one button, so state carries over from case to case. The
    // second DisableImage case paints only because Enabled was turned off before it, and leaving a
    // second time paints nothing.
    const Case cases[] = {
        {"loading into the picture object", [&] { button.OverImage()->Assign(picture); }, 0},
        {"Transparent", [&] { button.SetTransparent(true); }, 0},
        {"CheckGroup", [&] { button.SetCheckGroup(3); }, 0},
        {"AutoSize", [&] { button.SetAutosize(false); }, 0},
        {"DisableImage while enabled", [&] { button.SetDisableImage(&picture); }, 0},
        {"OverImage", [&] { button.SetOverImage(&picture); }, 1},
        {"Enabled", [&] { button.SetEnabled(false); }, 1},
        {"DisableImage while disabled", [&] { button.SetDisableImage(&picture); }, 1},
        {"entering while disabled", [&] { enter(button); }, 1},
        {"leaving", [&] { leave(button); }, 1},
        {"leaving again", [&] { leave(button); }, 0},
    };
    for (const Case& c : cases) {
        // Only the difference matters, so paints from earlier cases do not count.
        const int before = button.paints;
        c.change();
        EXPECT_EQ(button.paints - before, c.paints) << c.name;
    }
}

TEST(ImageButton, PublishedPropertiesInOrder)
{
    const QMetaObject& meta = TmirelImageButton::staticMetaObject;
    QStringList own;
    // Starting at propertyOffset skips the properties inherited from base classes, so only those
    // declared by TmirelImageButton are listed, in their declared order.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        own << QString::fromLatin1(meta.property(i).name());
    EXPECT_EQ(own,
              (QStringList{"Image", "DownImage", "OverImage", "Checked", "CheckGroup", "DisableImage", "Transparent",
                           "AllowAllUp", "PushOffset", "AutoSize", "Visible", "Enabled", "PopupMenu", "ShowHint"}));

    QWidget parent;
    TmirelImageButton button(&parent);
    // setProperty returns true only for a known, writable property. The Image property hands back
    // the same pointer that Image() returns.
    EXPECT_TRUE(button.setProperty("Checked", true));
    EXPECT_TRUE(button.Checked());
    EXPECT_EQ(button.property("Image").value<TPicture*>(), button.Image());
}
