#pragma once
// A combo box whose drop-down is a tree: its face shows the selected node's text, a click
// (or Alt+Down, F4, Space) opens the tree under it, and a single click on a node selects it
// and closes the tree. The tree is always fully expanded and shows neither lines nor expand
// buttons. Nodes are counted in tree order (parents before their children), and Selection is
// such an index, -1 for none.
//
// Every change of the selection, by the user or through SetSelection, raises OnChange once,
// after the face shows the new text.

#include <QFrame>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

class QTreeWidget;
class QTreeWidgetItem;

namespace zv::widgets {

class TreeComboBox : public QWidget {
    Q_OBJECT
public:
    explicit TreeComboBox(QWidget* parent = nullptr);
    ~TreeComboBox() override;

    // Appends a node as the last child of parent (a tree-order index), or as the last
    // top-level node for -1; returns the new node's tree-order index. Indices after it move.
    int AddNode(int parent, const QString& text, const QVariant& data = {});
    void Clear();

    int NodeCount() const;
    QString NodeText(int node) const;
    QVariant NodeData(int node) const;
    int ParentNode(int node) const;
    // The node's first child, -1 when it has none.
    int FirstChild(int node) const;
    // The last node, in tree order, whose text equals text exactly; -1 when none.
    int FindLastNode(const QString& text) const;

    int Selection() const { return selection_; }
    void SetSelection(int node);
    // The selected node's text; empty when nothing is selected.
    QString Text() const;

    int DropDownWidth() const { return dropDownSize_.width(); }
    void SetDropDownWidth(int width);
    int DropDownHeight() const { return dropDownSize_.height(); }
    void SetDropDownHeight(int height);
    int Indent() const;
    void SetIndent(int indent);

    void DropDown();
    void CloseUp();
    bool DroppedDown() const;

    std::function<void(QObject* sender)> OnChange;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTreeWidgetItem* itemAt(int node) const;
    int indexOf(const QTreeWidgetItem* item) const;

    QPointer<QFrame> popup_;
    QTreeWidget* tree_ = nullptr;
    int selection_ = -1;
    QSize dropDownSize_{200, 200};
};

} // namespace zv::widgets
