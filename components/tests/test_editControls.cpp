/*
 * Tests the transparent and aligned edit controls and the borderless list box by rendering them
 * over a green parent and reading pixels. Each edit type is wrapped in an EditKind table of
 * lambdas, so that one loop runs the same checks on the single-line edit and on the memo. The
 * checks cover transparency showing the parent's colour, the horizontal position of the text's ink
 * after each alignment, OnChange firing on changes made from code, and the list box hiding its
 * scroll bars.
 */
#include "components/Q4Edit.h"
#include "components/QBTBorderlessListBox.h"
#include "components/TranComp.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using zv::ui::TAlignment;

namespace {

const QColor kParent(0, 128, 0);

// A green parent with one control over its left part.
struct Scene {
    QWidget parent;
    Scene()
    {
        parent.resize(300, 120);
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, kParent);
        parent.setPalette(palette);
    }
    // Grabs the whole parent, children included, so the pixel shows whatever covers the control at
    // that point.
    QRgb at(QWidget& control, QPoint p) { return parent.grab().toImage().pixel(control.pos() + p); }
};

// Where the text's dark pixels lie, as a fraction of the control's width (0 left, 1 right).
double inkCentre(QWidget& control)
{
    const QImage image = control.grab().toImage();
    double sum = 0;
    int count = 0;
    // Inside the frame only.
    for (int y = 6; y < image.height() - 6; ++y)
        for (int x = 6; x < image.width() - 6; ++x)
            if (qGray(image.pixel(x, y)) < 80) {
                sum += x;
                ++count;
            }
    // With no dark pixels the result is -1, which fails every range check. For example, ink
    // averaging x = 210 in a 280-wide control gives 0.75.
    return count ? sum / count / image.width() : -1;
}

struct EditKind {
    const char* name;
    // Each member casts the QWidget back to the type that kind<T> was made for.
    std::function<QWidget*(QWidget*)> create;
    std::function<void(QWidget*, bool)> setTransparent;
    std::function<void(QWidget*, TAlignment)> setAlign;
    std::function<void(QWidget*, QString)> setText;
};

template <typename T> EditKind kind(const char* name)
{
    return {name, [](QWidget* parent) { return new T(parent); },
            [](QWidget* w, bool t) { static_cast<T*>(w)->SetTransparent(t); },
            [](QWidget* w, TAlignment a) { static_cast<T*>(w)->SetAlignText(a); },
            [](QWidget* w, QString text) {
                // Line edits take setText; the memo takes setPlainText.
                if constexpr (std::is_base_of_v<QLineEdit, T>)
                    static_cast<T*>(w)->setText(text);
                else
                    static_cast<T*>(w)->setPlainText(text);
            }};
}

const EditKind kKinds[] = {kind<TQ4Edit>("TQ4Edit"), kind<TTransEdit>("TTransEdit"), kind<TTransMemo>("TTransMemo")};

} // namespace

TEST(EditControls, TransparentShowsTheParent)
{
    for (const EditKind& k : kKinds) {
        SCOPED_TRACE(k.name);
        Scene scene;
        QWidget* edit = k.create(&scene.parent);
        edit->setGeometry(10, 10, 200, 60);
        // A colour of the control's own, which it has again when it stops being transparent.
        const QColor own(200, 200, 0);
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, own);
        edit->setPalette(palette);
        const QPoint inside(100, 30);
        EXPECT_EQ(scene.at(*edit, inside), own.rgb());
        k.setTransparent(edit, true);
        EXPECT_EQ(scene.at(*edit, inside), kParent.rgb());
        k.setTransparent(edit, false);
        EXPECT_EQ(scene.at(*edit, inside), own.rgb());
    }
}

TEST(EditControls, AlignTextKeepsTheText)
{
    struct Case {
        TAlignment alignment;
        double low, high;
    };
    const Case cases[] = {{TAlignment::taLeftJustify, 0.0, 0.3},
                          {TAlignment::taCenter, 0.35, 0.65},
                          {TAlignment::taRightJustify, 0.7, 1.0}};
    for (const EditKind& k : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(k.name) + " " + std::to_string(int(c.alignment)));
            Scene scene;
            QWidget* edit = k.create(&scene.parent);
            edit->setGeometry(10, 10, 280, 40);
            // The text is short enough that alignment moves it clearly within the 280-wide
            // control.
            k.setText(edit, QStringLiteral("MMMM"));
            k.setAlign(edit, c.alignment);
            const double centre = inkCentre(*edit);
            EXPECT_GE(centre, c.low);
            EXPECT_LE(centre, c.high);
            // Also reads the alignment back through the Qt property system.
            EXPECT_EQ(edit->property("AlignText").value<TAlignment>(), c.alignment);
        }
    }
}

TEST(EditControls, OnChangeFollowsTheText)
{
    QWidget parent;
    TTransMemo memo(&parent);
    TQ4Edit edit(&parent);
    int changes = 0;
    memo.OnChange = [&](QObject* sender) {
        EXPECT_EQ(sender, &memo);
        ++changes;
    };
    edit.OnChange = [&](QObject*) { ++changes; };
    memo.setPlainText(QStringLiteral("a"));
    edit.setText(QStringLiteral("b"));
    // One change each, made from code, so the handlers fire even without typing.
    EXPECT_EQ(changes, 2);
}

TEST(BorderlessListBox, NeverShowsScrollBars)
{
    QWidget parent;
    parent.resize(200, 200);
    TQBTBorderlessListBox list(&parent);
    list.setGeometry(0, 0, 80, 60);
    // Fifty 60-character rows overflow the 80 by 60 list both ways, yet neither scroll bar may
    // show.
    for (int i = 0; i < 50; ++i)
        list.addItem(QString(60, QLatin1Char('W')));
    parent.show();
    QApplication::processEvents();
    EXPECT_FALSE(list.verticalScrollBar()->isVisible());
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
    // Despite its borderless name, the list box keeps a frame.
    EXPECT_NE(list.frameShape(), QFrame::NoFrame);
}
