#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QScrollBar>
#include <string>

#include "tests/window/MainWindowFixture.h"

// Rows added while the list's items are being updated, as a scan adds them:
// the view takes them in batches, and draws the rows in sight again only
// when something in sight changed.
class BatchedRowsTest : public MainWindowTest {
  protected:
    TListItems* Items() const { return Form1->ListView1->Items(); }
    QAbstractItemModel* Model() const { return Form1->ListView1->model(); }

    void AddName(const std::string& name) { AddRow(name, {"     1", "     1", "1", "GIF89a"}); }

    // Lets the event loop handle everything posted: the batch, the layout
    // and the drawing it asks for.
    static void RunEventLoop() {
        for (int pass = 0; pass < 4; ++pass) {
            QCoreApplication::processEvents();
        }
    }

    // What the view shows in the first column, row by row.
    std::vector<std::string> ShownCaptions() const {
        std::vector<std::string> shown;
        for (int row = 0; row < Model()->rowCount(); ++row) {
            shown.push_back(Model()->index(row, 0).data().toString().toStdString());
        }
        return shown;
    }
};

// Counts the times a widget is drawn.
class PaintCount : public QObject {
  public:
    explicit PaintCount(QWidget* widget) : widget_(widget) { widget_->installEventFilter(this); }
    ~PaintCount() override { widget_->removeEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

  private:
    QWidget* widget_;
};

TEST_F(BatchedRowsTest, RowsAddedDuringAnUpdateReachTheViewWhenTheEventLoopRunsAndAtTheEnd) {
    AddName("a.gif");
    Items()->BeginUpdate();
    AddName("b.gif");
    AddName("c.gif");
    EXPECT_EQ(Model()->rowCount(), 1) << "the view learns of the batch when the event loop runs";
    RunEventLoop();
    EXPECT_EQ(ShownCaptions(), (std::vector<std::string>{"a.gif", "b.gif", "c.gif"}));

    AddName("0.gif");
    ClickHeading(0);  // a sort takes the rows not shown yet with it
    EXPECT_EQ(ShownCaptions(), Captions());
    EXPECT_EQ(Captions(), (std::vector<std::string>{"0.gif", "a.gif", "b.gif", "c.gif"}));

    Items()->BeginUpdate();  // updates nest
    Items()->Clear();
    AddName("d.gif");
    EXPECT_TRUE(ShownCaptions().empty());
    Items()->EndUpdate();
    EXPECT_TRUE(ShownCaptions().empty());
    Items()->EndUpdate();
    EXPECT_EQ(ShownCaptions(), (std::vector<std::string>{"d.gif"}));
    AddName("e.gif");  // outside an update, a row is shown as it is added
    EXPECT_EQ(ShownCaptions(), (std::vector<std::string>{"d.gif", "e.gif"}));
}

TEST_F(BatchedRowsTest, RowsLeftWaitingBelowManyRowsAreShownBySortingAndAtTheEnd) {
    Items()->BeginUpdate();
    for (int row = 0; row < 3000; ++row) {
        AddName("b" + std::to_string(row) + ".gif");
    }
    RunEventLoop();
    ASSERT_EQ(Model()->rowCount(), 3000);
    // One row more below thousands waits for more rows, unless a second
    // has passed since rows were last shown.
    AddName("a.gif");
    RunEventLoop();
    ClickHeading(0);
    EXPECT_EQ(ShownCaptions(), Captions());
    EXPECT_EQ(ShownCaptions().front(), "a.gif");
    AddName("c.gif");
    RunEventLoop();
    Items()->EndUpdate();
    EXPECT_EQ(ShownCaptions(), Captions());
    EXPECT_EQ(ShownCaptions().back(), "c.gif");
}

TEST_F(BatchedRowsTest, RowsInSightAreDrawnAgainOnlyWhenSomethingInSightChanged) {
    TListView* list = Form1->ListView1;
    const PaintCount paints(list->viewport());
    Items()->BeginUpdate();
    AddName("row.gif");
    RunEventLoop();
    EXPECT_GT(paints.count, 0) << "a row added where the list has room is drawn";

    while (list->visualRect(Model()->index(Model()->rowCount() - 1, 0)).bottom() <
           list->viewport()->height()) {
        AddName("row.gif");
        RunEventLoop();
    }
    AddName("row.gif");  // the scroll bar shows, and the list narrows
    RunEventLoop();
    const int drawn = paints.count;
    const int scrollRange = list->verticalScrollBar()->maximum();
    for (int row = 0; row < 10; ++row) {
        AddName("row.gif");
    }
    RunEventLoop();
    EXPECT_EQ(paints.count, drawn) << "rows appended below the rows in sight";
    EXPECT_GT(list->verticalScrollBar()->maximum(), scrollRange);

    AddName("row.gif");
    Items()->Item(0)->setCaption("wor.gif");  // no wider: the column keeps its width
    RunEventLoop();
    EXPECT_GT(paints.count, drawn) << "a row in sight changed along with rows appended below";
    EXPECT_EQ(Model()->index(0, 0).data().toString().toStdString(), "wor.gif");
    Items()->EndUpdate();
}
