// TForm1's pages: every control with its name, kind, caption, initial state
// and font, laid out so that fields reach the right edge of their bars.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QScrollArea>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/captions.h"
#include "ui/help_file.h"
#include "ui/job_text.h"
#include "ui/level_spin_box.h"
#include "ui/list_editor.h"
#include "ui/main_window.h"
#include "ui/pickers.h"

namespace catalix {

namespace {

// Makes the widgets of the main window's tabs and lays them out. Small helpers create, name and
// caption a widget in one expression; BuildPages() first makes the list editors, then calls one
// Build function for each page, and these fetch their editors by name through Editor(). Widgets
// kept in members can be used directly, the others are reached by object name, so a name is part
// of the contract with code elsewhere, such as BuildNewMenu() and BuildRecentMenu(). Qt parents
// own the widgets: pages are made without one and get it from addTab().
constexpr int kIconSize = 20;
constexpr int kDecorationSize = 14;
constexpr int kDecorationMargin = 6;
constexpr int kSubordinateIndent = 20;  // a field that belongs to the switch above it
constexpr int kSpacing = 3;

// The files come from the program's built-in resources. A misspelled name raises no error, the
// widget just shows no picture.
QIcon Icon(const QString& file) { return QIcon(QStringLiteral(":/icons/") + file); }

}  // namespace

// Stands outside the unnamed namespaces, so other files can link to it. The style hint matters
// where Courier New is not installed: Qt then looks for another typewriter face instead of a
// proportional one.
QFont MonoFont() {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

namespace {

// Gives the widget back with its own type, so that it can be made, named and stored in one
// expression. The name is what findChild() looks for, so changing one here means changing it
// wherever it is looked up.
template <typename T>
T* Named(T* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// One string serves twice, as the object name and as the key of the caption, so the two cannot
// drift apart. T needs a constructor taking a text and a parent, as QLabel, QCheckBox,
// QRadioButton and QGroupBox have.
template <typename T>
T* Captioned(QWidget* parent, const QString& name) {
  return Named(new T(CaptionOf(name), parent), name);
}

QGroupBox* Group(QWidget* parent, const QString& name) {
  return Captioned<QGroupBox>(parent, name);
}

// The button has neither text nor a connection here; whoever handles its click finds it by name or
// by the member it is stored in. With `toggle` it stays pressed until clicked again, which suits
// the switches such as bexpert.
QToolButton* IconButton(QWidget* parent, const QString& name, const QString& icon,
                        bool toggle = false) {
  auto* b = Named(new QToolButton(parent), name);
  b->setIcon(Icon(icon));
  b->setIconSize(QSize(kIconSize, kIconSize));
  b->setAutoRaise(true);
  b->setCheckable(toggle);
  return b;
}

QLabel* Picture(QWidget* parent, const QString& name, const QString& icon, int size) {
  auto* l = Named(new QLabel(parent), name);
  l->setPixmap(Icon(icon).pixmap(size, size));
  return l;
}

// A picture among the icon buttons that only decorates: drawn smaller than
// the buttons' icons and set apart from them, so it does not read as one.
QLabel* Decoration(QWidget* parent, const QString& name, const QString& icon) {
  QLabel* l = Picture(parent, name, icon, kDecorationSize);
  l->setContentsMargins(kDecorationMargin, 0, kDecorationMargin, 0);
  l->setAlignment(Qt::AlignCenter);
  return l;
}

// Font and palette are changed on copies and set back, because Qt's getters give no way to change
// them in place. WindowText is the palette role a label draws its text with.
QLabel* RedSeparator(QWidget* parent, const QString& name) {
  auto* l = Captioned<QLabel>(parent, name);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, Qt::red);
  l->setPalette(p);
  return l;
}

// Returns the layout with its own type, so that calls can be chained to it. A layout made with a
// widget becomes that widget's layout; one made without, for a row inside another layout, gets its
// parent when addLayout() takes it.
template <typename Layout>
Layout* Tight(Layout* layout, int margin = 4) {
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(kSpacing);
  return layout;
}

// The label `label` at `column` of `row` of `grid`, naming the field after it,
// which spans `span` columns.
void AddLabelled(QGridLayout* grid, int row, int column, QLabel* label, QWidget* field,
                 int span = 1) {
  // The buddy gets the focus when the label's mnemonic key is pressed.
  label->setBuddy(field);
  grid->addWidget(label, row, column);
  // The field starts one column after its label, so a pair takes 1 + span columns: a label at
  // column 0 with span 3 has its field in columns 1 to 3.
  grid->addWidget(field, row, column + 1, 1, span);
}

// The group box `name` filling the page `page`.
QGroupBox* PageGroup(QWidget* page, const QString& name) {
  QGroupBox* group = Group(page, name);
  // This makes the vertical layout of the page itself. BuildDirTab() counts on it when it adds a
  // row below the group through page->layout().
  Tight(new QVBoxLayout(page), 2)->addWidget(group);
  return group;
}

// The group box `name` filling the page `page`, scrolled where the page is
// lower than the group needs, so that a small window squeezes no row of it.
QGroupBox* ScrolledPageGroup(QWidget* page, const QString& name) {
  auto* scroll = new QScrollArea(page);
  scroll->setFrameShape(QFrame::NoFrame);
  // Lets the group grow with the page. Without it the group would keep its own size and leave the
  // rest of a wide page empty.
  scroll->setWidgetResizable(true);
  QGroupBox* group = Group(scroll, name);
  scroll->setWidget(group);
  Tight(new QVBoxLayout(page), 2)->addWidget(scroll);
  return group;
}

// The five buttons of an editor in a row, then `after` (when given) taking
// the rest of the row.
QHBoxLayout* ButtonRow(const ListEditor& editor, QWidget* after = nullptr) {
  // Made without a parent, so the caller has to pass the row to addLayout(). One stretching item
  // closes it in both cases; without that the buttons would spread over the width instead of
  // standing together at the left.
  auto* row = Tight(new QHBoxLayout, 0);
  for (QToolButton* b : editor.buttons()) row->addWidget(b);
  if (after)
    row->addWidget(after, 1);
  else
    row->addStretch(1);
  return row;
}

// An editor in `group`: the list box filling it, and below it the bar
// `bar_name` holding the buttons, with the edit field in their row (a
// template editor) or on a row of its own. Returns the bar.
QWidget* EditorGroup(QGroupBox* group, ListEditor* e, const QString& bar_name, bool edit_in_row) {
  // The editor has already made its list box, edit field and buttons; here they move into the
  // page's widgets, so an editor can be placed in one group only.
  auto* v = Tight(new QVBoxLayout(group));
  e->box()->setParent(group);
  // The stretch gives the spare height to the list box, and the bar below keeps the height it
  // needs.
  v->addWidget(e->box(), 1);
  auto* bar = Named(new QWidget(group), bar_name);
  // Callers add their pickers below the buttons through this layout. BuildFileTab() casts it to
  // QVBoxLayout, so its type must not change without that cast.
  auto* bv = Tight(new QVBoxLayout(bar), 0);
  e->edit()->setParent(bar);
  for (QToolButton* b : e->buttons()) b->setParent(bar);
  if (edit_in_row) {
    bv->addLayout(ButtonRow(*e, e->edit()));
  } else {
    bv->addLayout(ButtonRow(*e));
    bv->addWidget(e->edit());
  }
  v->addWidget(bar);
  return bar;
}

}  // namespace

void TForm1::BuildPages() {
  // The editors come first because the page builders below ask Editor() for them by name. One font
  // object is shared by the whole table.
  const QFont mono = MonoFont();
  for (const ListEditorNames& names : ListEditorTable())
    editors_ << new ListEditor(names, mono, this);

  // The pages fill the window; the live preview, when shown, below them.
  auto* panes = Named(new QSplitter(Qt::Vertical, this), QStringLiteral("previewSplitter"));
  // Dragging the handle can shrink a pane to its minimum size but not make it vanish.
  panes->setChildrenCollapsible(false);
  PageControl1_ = Named(new QTabWidget(panes), QStringLiteral("PageControl1"));
  PageControl1_->setDocumentMode(true);  // tabs as flat buttons
  PageControl1_->setIconSize(QSize(kIconSize, kIconSize));
  // The tab widget already belongs to the splitter as its child. Adding it again does not
  // duplicate it, it only settles its place in the order.
  panes->addWidget(PageControl1_);
  setCentralWidget(panes);
  previewButton_ = IconButton(PageControl1_, QStringLiteral("previewButton"),
                              QStringLiteral("preview.svg"), true);
  PageControl1_->setCornerWidget(previewButton_, Qt::TopRightCorner);

  // Has no parent until addTab() below takes it over, as with the pages the Build functions
  // return.
  auto* TabSheet1 = Named(new QWidget, QStringLiteral("TabSheet1"));
  PageControl2_ = Named(new QTabWidget(TabSheet1), QStringLiteral("PageControl2"));
  // The inner tabs get icons of 20 - 4 = 16 pixels, smaller than those of the outer ones.
  PageControl2_->setIconSize(QSize(kIconSize - 4, kIconSize - 4));
  Tight(new QVBoxLayout(TabSheet1), 0)->addWidget(PageControl2_);
  // The order of the addTab() calls fixes the tab indexes, here 0 to 2. The texts are empty at
  // this point, so the icons alone tell the tabs apart until a text is set.
  PageControl2_->addTab(BuildTabSheet2(), Icon(QStringLiteral("tab-source.svg")), QString());
  PageControl2_->addTab(BuildTabSheet3(), Icon(QStringLiteral("tab-tree.svg")), QString());
  PageControl2_->addTab(BuildTabSheet4(), Icon(QStringLiteral("tab-tools.svg")), QString());

  PageControl1_->addTab(TabSheet1, Icon(QStringLiteral("tab-check.svg")), QString());
  PageControl1_->addTab(BuildDirTab(), Icon(QStringLiteral("tab-dir.svg")), QString());
  PageControl1_->addTab(BuildFileTab(), Icon(QStringLiteral("tab-file.svg")), QString());
  PageControl1_->addTab(BuildReplTab(), Icon(QStringLiteral("tab-repl.svg")), QString());
  PageControl1_->addTab(BuildExclTab(), Icon(QStringLiteral("tab-excl.svg")), QString());
  // The last argument is filled in by the call: BuildMemoTab() stores the new check box in
  // tagscomm1_. The title page uses tagscomm1 and the footer page tagscomm, a pair that is easily
  // swapped.
  PageControl1_->addTab(BuildMemoTab(QStringLiteral("TabSheet6"), QStringLiteral("titlememo"),
                                     QStringLiteral("Panel6"), QStringLiteral("titleload"),
                                     QStringLiteral("tagscomm1"), tagscomm1_),
                        Icon(QStringLiteral("tab-title.svg")), QString());
  PageControl1_->addTab(BuildMemoTab(QStringLiteral("TabSheet7"), QStringLiteral("footermemo"),
                                     QStringLiteral("Panel7"), QStringLiteral("footerload"),
                                     QStringLiteral("tagscomm"), tagscomm_),
                        Icon(QStringLiteral("tab-footer.svg")), QString());
  PageControl1_->setCurrentIndex(0);
  PageControl2_->setCurrentIndex(0);
  // Runs when the pages are complete and the editors' widgets have reached their final parents.
  for (ListEditor* e : editors_) e->OrderFocus();
}

QWidget* TForm1::BuildTabSheet2() {
  // Narrow margins: the page fits the smallest window with the status line.
  auto* page = Named(new QWidget, QStringLiteral("TabSheet2"));
  auto* v = Tight(new QVBoxLayout(page), 1);
  // Has to follow Tight(), which sets the spacing to kSpacing; the other way round the 1 would be
  // overwritten by 3.
  v->setSpacing(1);

  QGroupBox* source = Group(page, QStringLiteral("GroupBox9"));
  auto* sourceRow = Tight(new QHBoxLayout(source), 1);
  sourceRow->addWidget(
      IconButton(source, QStringLiteral("SpeedButton9"), QStringLiteral("folder.svg")));
  // StartJob() reads the source folder from this field before it resets the settings, and puts it
  // back after a ready-made job is read.
  startfrom_ = Named(new QLineEdit(source), QStringLiteral("startfrom"));
  sourceRow->addWidget(startfrom_, 1);
  v->addWidget(source);

  QGroupBox* target = Group(page, QStringLiteral("singlelist"));
  auto* tv = Tight(new QVBoxLayout(target), 1);
  auto* fileRow = Tight(new QHBoxLayout, 0);
  fileRow->addWidget(
      IconButton(target, QStringLiteral("SpeedButton3"), QStringLiteral("save-list.svg")));
  singlename_ = Named(new QLineEdit(target), QStringLiteral("singlename"));
  fileRow->addWidget(singlename_, 1);
  tv->addLayout(fileRow);
  auto* baseRow = Tight(new QHBoxLayout, 0);
  // The code page the lists are written in: this platform's by default.
  codepage_ = Named(new QComboBox(target), QStringLiteral("codepage"));
  codepage_->setToolTip(text::CodePageTooltip());
  // The name is both the text shown and the item's data, so that an entry can be found by data
  // whatever is displayed. The list is filled before ShowCodePage() is called.
  for (const char* name : {"UTF-8", "WINDOWS-1251"})
    codepage_->addItem(QString::fromLatin1(name), QString::fromLatin1(name));
  ShowCodePage();
  baseRow->addWidget(codepage_);
  baseRow->addStretch(1);
  tv->addLayout(baseRow);
  v->addWidget(target);

  QGroupBox* startGroup = Group(page, QStringLiteral("GroupBox2"));
  auto* startRow = Tight(new QHBoxLayout(startGroup), 1);
  startRow->addWidget(
      IconButton(startGroup, QStringLiteral("start"), QStringLiteral("tab-check.svg")));
  startRow->addWidget(
      Decoration(startGroup, QStringLiteral("gearImage"), QStringLiteral("gear.svg")));
  // BuildNewMenu() looks for this button as "newJob", and BuildRecentMenu() for the next one as
  // "SpeedButton1", to hang their menus on them. Both names must stay as they are, and the page
  // must be built before those functions run.
  startRow->addWidget(IconButton(startGroup, QStringLiteral("newJob"), QStringLiteral("new.svg")));
  startRow->addWidget(
      IconButton(startGroup, QStringLiteral("SpeedButton1"), QStringLiteral("open.svg")));
  startRow->addWidget(
      IconButton(startGroup, QStringLiteral("SpeedButton2"), QStringLiteral("diskette.svg")));
  startRow->addWidget(
      IconButton(startGroup, QStringLiteral("SpeedButton5"), QStringLiteral("help.svg")));
  SpeedButton4_ =
      IconButton(startGroup, QStringLiteral("SpeedButton4"), QStringLiteral("flag-uk.svg"), true);
  startRow->addWidget(SpeedButton4_);
  bexpert_ = IconButton(startGroup, QStringLiteral("bexpert"), QStringLiteral("expert.svg"), true);
  startRow->addWidget(bexpert_);
  startRow->addWidget(
      Decoration(startGroup, QStringLiteral("decorImage"), QStringLiteral("decor.svg")));
  // Takes up the free width, which pushes the links to the right edge.
  startRow->addStretch(1);
  startRow->addWidget(BuildLinks(startGroup));
  v->addWidget(startGroup);
  // The room a tall window has beyond the rows stays below them: the Start
  // row keeps beside the fields it starts with.
  v->addStretch(1);
  return page;
}

QWidget* TForm1::BuildTabSheet3() {
  auto* page = Named(new QWidget, QStringLiteral("TabSheet3"));
  QGroupBox* tree = PageGroup(page, QStringLiteral("liststyle"));
  auto* grid = Tight(new QGridLayout(tree));

  subdir_ = Captioned<QCheckBox>(tree, QStringLiteral("subdir"));
  // Radio buttons with the same parent switch each other off. These two are children of `tree`,
  // while the ind_ buttons below are children of indentBox, so a choice in one set leaves the
  // other alone.
  list4dir0_ = Captioned<QRadioButton>(tree, QStringLiteral("list4dir0"));
  list4dir1_ = Captioned<QRadioButton>(tree, QStringLiteral("list4dir1"));
  skipempty_ = Captioned<QCheckBox>(tree, QStringLiteral("skipempty"));
  // Picture i stands in column 0 of row i, beside the switch put in column 1 of the same row:
  // subdir, list4dir0 and list4dir1.
  const QString pictures[] = {QStringLiteral("treeImage1"), QStringLiteral("treeImage2"),
                              QStringLiteral("treeImage3")};
  for (int i = 0; i < 3; ++i)
    grid->addWidget(Picture(tree, pictures[i], QStringLiteral("tree-small.svg"), 16), i, 0);
  grid->addWidget(subdir_, 0, 1);
  grid->addWidget(list4dir0_, 1, 1);
  grid->addWidget(list4dir1_, 2, 1);
  // The name of the list in each folder, right under the switch that asks
  // for it and indented as its part.
  auto* baseRow = Tight(new QHBoxLayout, 0);
  baseRow->setContentsMargins(kSubordinateIndent, 0, 0, 0);
  baselabel_ = Captioned<QLabel>(tree, QStringLiteral("baselabel"));
  basename_ = Named(new QLineEdit(tree), QStringLiteral("basename"));
  baselabel_->setBuddy(basename_);
  // The label is disabled together with its field so that the caption looks greyed too. Code that
  // enables one should enable the other.
  baselabel_->setEnabled(false);
  basename_->setEnabled(false);
  baseRow->addWidget(baselabel_);
  baseRow->addWidget(basename_, 1);
  grid->addLayout(baseRow, 3, 1);
  grid->addWidget(skipempty_, 4, 1);
  dirlines_ = Captioned<QCheckBox>(tree, QStringLiteral("dirlines"));
  grid->addWidget(dirlines_, 5, 1);

  QGroupBox* indentBox = Group(tree, QStringLiteral("GroupBox11"));
  auto* iv = Tight(new QVBoxLayout(indentBox));
  indent_ = Captioned<QCheckBox>(indentBox, QStringLiteral("indent"));
  ind_space_ = Captioned<QRadioButton>(indentBox, QStringLiteral("ind_space"));
  ind_tab_ = Captioned<QRadioButton>(indentBox, QStringLiteral("ind_tab"));
  // Has no caption of its own: the edit field next to it in userRow stands where the caption would
  // be.
  ind_user_ = Named(new QRadioButton(indentBox), QStringLiteral("ind_user"));
  ind_text_ = Named(new QLineEdit(indentBox), QStringLiteral("ind_text"));
  iv->addWidget(indent_);
  iv->addWidget(ind_space_);
  iv->addWidget(ind_tab_);
  auto* userRow = Tight(new QHBoxLayout, 0);
  userRow->addWidget(ind_user_);
  userRow->addWidget(ind_text_, 1);
  iv->addLayout(userRow);
  iv->addStretch(1);
  // Spans rows 0 to 5 of column 2, beside the switches. The rows below it, 6 and 7, run across all
  // three columns, so a switch added above them means moving these numbers along.
  grid->addWidget(indentBox, 0, 2, 6, 1);

  auto* levelRow = Tight(new QHBoxLayout, 0);
  maxlevlab_ = Captioned<QLabel>(tree, QStringLiteral("maxlevlab"));
  maxlev_ = Named(new LevelSpinBox(tree), QStringLiteral("maxlev"));
  maxlevlab_->setBuddy(maxlev_);
  levelRow->addWidget(maxlevlab_);
  levelRow->addWidget(maxlev_);
  levelRow->addStretch(1);
  grid->addLayout(levelRow, 6, 0, 1, 3);
  // The order of a folder's files.
  auto* orderRow = Tight(new QHBoxLayout, 0);
  auto* order = Named(new QComboBox(tree), QStringLiteral("order"));
  // The item shows `shown` and carries `name` as its data, so the setting does not depend on the
  // wording displayed.
  for (const auto& [name, shown] : text::OrderItems()) order->addItem(shown, name);
  auto* orderlabel = Captioned<QLabel>(tree, QStringLiteral("orderlabel"));
  orderlabel->setBuddy(order);
  orderRow->addWidget(orderlabel);
  orderRow->addWidget(order);
  // Kept in no member, like the order box: both are reached by their object names.
  orderRow->addWidget(Captioned<QCheckBox>(tree, QStringLiteral("orderdesc")));
  orderRow->addStretch(1);
  grid->addLayout(orderRow, 7, 0, 1, 3);
  // Columns 1 and 2 share the spare width equally, and column 0 stays as narrow as its pictures.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 1);
  // Row 8 holds nothing. It takes the spare height, so that the rows above stay together at the
  // top.
  grid->setRowStretch(8, 1);

  return page;
}

QWidget* TForm1::BuildTabSheet4() {
  auto* page = Named(new QWidget, QStringLiteral("TabSheet4"));
  QGroupBox* format = ScrolledPageGroup(page, QStringLiteral("GroupBox1"));
  auto* v = Tight(new QVBoxLayout(format));

  // A switch without caption followed by its example labels.
  auto exampleRow = [&](QAbstractButton* sw, std::initializer_list<QLabel*> labels) {
    auto* row = Tight(new QHBoxLayout, 0);
    // Undoes the spacing set by Tight(), so that the labels join into one unbroken example. The
    // gap after the switch is then added by itself.
    row->setSpacing(0);
    row->addWidget(sw);
    row->addSpacing(kSpacing);
    for (QLabel* l : labels) row->addWidget(l);
    row->addStretch(1);
    v->addLayout(row);
    // The row ends with the stretch, so whatever the caller adds afterwards lands at the right
    // edge, as the crlf box does.
    return row;
  };
  slash1_ = Named(new QRadioButton(format), QStringLiteral("slash1"));
  slash2_ = Named(new QRadioButton(format), QStringLiteral("slash2"));
  auto* doubleslash = Named(new QCheckBox(format), QStringLiteral("doubleslash"));
  exampleRow(slash1_, {Captioned<QLabel>(format, QStringLiteral("slash1drive")),
                       RedSeparator(format, QStringLiteral("slash1sep1")),
                       Captioned<QLabel>(format, QStringLiteral("slash1path")),
                       RedSeparator(format, QStringLiteral("slash1sep2")),
                       Captioned<QLabel>(format, QStringLiteral("slash1file"))});
  exampleRow(slash2_, {Captioned<QLabel>(format, QStringLiteral("slash2scheme")),
                       RedSeparator(format, QStringLiteral("slash2sep1")),
                       Captioned<QLabel>(format, QStringLiteral("slash2host")),
                       RedSeparator(format, QStringLiteral("slash2sep2")),
                       Captioned<QLabel>(format, QStringLiteral("slash2file"))});
  // Kept in a member, like Label13_, while the separators of the two rows above are reached by
  // name alone.
  Label4_ = RedSeparator(format, QStringLiteral("Label4"));
  Label13_ = RedSeparator(format, QStringLiteral("Label13"));
  auto* arrow = Captioned<QLabel>(format, QStringLiteral("Label15"));
  arrow->setContentsMargins(kSpacing, 0, kSpacing, 0);
  // At the right of the same row, so that the page keeps its height: LF ends
  // a list's lines on this platform, CR LF is the Windows-1251 program's.
  exampleRow(doubleslash, {Label4_, arrow, Label13_})
      ->addWidget(Captioned<QCheckBox>(format, QStringLiteral("crlf")));

  // The group box is also the parent of cntall and cntdir, which keeps them from switching off
  // slash1 and slash2, the radio buttons that are children of `format`.
  QGroupBox* counter = Group(format, QStringLiteral("cntgroup"));
  auto* cg = Tight(new QGridLayout(counter));
  auto* cntstart = Named(new QLineEdit(counter), QStringLiteral("cntstart"));
  auto* cntstep = Named(new QLineEdit(counter), QStringLiteral("cntstep"));
  auto* l16 = Captioned<QLabel>(counter, QStringLiteral("Label16"));
  auto* l17 = Captioned<QLabel>(counter, QStringLiteral("Label17"));
  // The two pairs fill columns 0 to 3, a label and a field each. The radio buttons below span two
  // columns apiece, so each stands under one pair.
  AddLabelled(cg, 0, 0, l16, cntstart);
  AddLabelled(cg, 0, 2, l17, cntstep);
  cntall_ = Captioned<QRadioButton>(counter, QStringLiteral("cntall"));
  cntdir_ = Captioned<QRadioButton>(counter, QStringLiteral("cntdir"));
  cg->addWidget(cntall_, 1, 0, 1, 2);
  cg->addWidget(cntdir_, 1, 2, 1, 2);
  cg->setColumnStretch(1, 1);
  cg->setColumnStretch(3, 1);
  v->addWidget(counter);

  // The form every value takes, and the text between two entries.
  QGroupBox* values = Group(format, QStringLiteral("valuegroup"));
  auto* vg = Tight(new QGridLayout(values));
  auto* valuefor = Named(new QComboBox(values), QStringLiteral("valuefor"));
  // In each pair the first text is the item's data and the second is what the user sees: "plain"
  // is shown as TXT. std::pair deduces plain character pointers here, so texts of different
  // lengths still make one list.
  for (const auto& [name, shown] : {std::pair{"plain", "TXT"}, std::pair{"html", "HTML"},
                                   std::pair{"xml", "XML"}, std::pair{"json", "JSON"},
                                   std::pair{"csv", "CSV"}})
    valuefor->addItem(QString::fromLatin1(shown), QString::fromLatin1(name));
  auto* entrysep = Named(new QLineEdit(values), QStringLiteral("entrysep"));
  auto* valueforlabel = Captioned<QLabel>(values, QStringLiteral("valueforlabel"));
  auto* entryseplabel = Captioned<QLabel>(values, QStringLiteral("entryseplabel"));
  AddLabelled(vg, 0, 0, valueforlabel, valuefor);
  AddLabelled(vg, 0, 2, entryseplabel, entrysep);
  auto* datefmt = Named(new QLineEdit(values), QStringLiteral("datefmt"));
  auto* datefmtlabel = Captioned<QLabel>(values, QStringLiteral("datefmtlabel"));
  // With a span of 3 the field covers columns 1 to 3 and ends level with entrysep above it.
  AddLabelled(vg, 1, 0, datefmtlabel, datefmt, 3);
  // Only the last column stretches: the valuefor box keeps its natural width and entrysep takes
  // the rest.
  vg->setColumnStretch(3, 1);
  v->addWidget(values);
  // The room of a tall window stays below the groups.
  v->addStretch(1);

  return page;
}

QWidget* TForm1::BuildDirTab() {
  auto* page = Named(new QWidget, QStringLiteral("dirTab"));
  // PageGroup() gives the page its layout, which the last row of this function needs.
  // EditorGroup() returns the bar, to which the two pickers are added under the buttons.
  QWidget* bar = EditorGroup(PageGroup(page, QStringLiteral("GroupBox8")),
                             Editor(QStringLiteral("dir")), QStringLiteral("dir1Panel"), true);
  bar->layout()->addWidget(BuildPicker(bar, QStringLiteral("dirtags"), DirTagItems(), false, true));
  bar->layout()->addWidget(
      BuildPicker(bar, QStringLiteral("ReadyDir"), ReadyDirItems(), true, true));
  // The line a folder's list gets for each subfolder with a list of its own.
  auto* row = new QWidget(page);
  auto* h = Tight(new QHBoxLayout(row));
  auto* subfolderline = Named(new QLineEdit(row), QStringLiteral("subfolderline"));
  auto* label = Captioned<QLabel>(row, QStringLiteral("subfolderlinelabel"));
  label->setBuddy(subfolderline);
  h->addWidget(label);
  h->addWidget(subfolderline, 1);
  // Goes into the page's layout rather than the bar's, so the row stands below the group box, not
  // inside it.
  page->layout()->addWidget(row);
  return page;
}

QWidget* TForm1::BuildFileTab() {
  auto* page = Named(new QWidget, QStringLiteral("fileTab"));
  ListEditor* e = Editor(QStringLiteral("file"));
  e->edit()->setToolTip(text::FileTextTooltip());
  QWidget* bar = EditorGroup(PageGroup(page, QStringLiteral("GroupBox7")), e,
                             QStringLiteral("file1Panel"), true);
  // QWidget::layout() returns the base class, which has no addLayout(), and the cut row below
  // needs it. The cast holds because EditorGroup() gives the bar a QVBoxLayout.
  auto* bv = static_cast<QVBoxLayout*>(bar->layout());
  bv->addWidget(BuildPicker(bar, QStringLiteral("filetags"), FileTagItems(), false, true));
  bv->addWidget(BuildPicker(bar, QStringLiteral("ReadyFile"), ReadyFileItems(), true, true));

  // The cut-text bounds: two fields of equal width between their labels.
  auto* cut = Tight(new QHBoxLayout, 0);
  auto* l14 = Captioned<QLabel>(bar, QStringLiteral("Label14"));
  auto* l18 = Captioned<QLabel>(bar, QStringLiteral("Label18"));
  auto* cutstart = Named(new QLineEdit(bar), QStringLiteral("cutstart"));
  auto* cutend = Named(new QLineEdit(bar), QStringLiteral("cutend"));
  l14->setBuddy(cutstart);
  cut->addWidget(l14);
  cut->addWidget(cutstart, 1);
  cut->addWidget(l18);
  cut->addWidget(cutend, 1);
  // The largest side of the thumbnails <thumbURL> makes.
  auto* thumbsize = Named(new QLineEdit(bar), QStringLiteral("thumbsize"));
  // Leaves room for five digits plus 12 pixels. As the width is capped and the field has no
  // stretch, the cut fields share what is left of the row.
  thumbsize->setMaximumWidth(thumbsize->fontMetrics().horizontalAdvance(QStringLiteral("00000")) +
                             12);
  auto* thumblabel = Captioned<QLabel>(bar, QStringLiteral("thumbsizelabel"));
  thumblabel->setBuddy(thumbsize);
  cut->addWidget(thumblabel);
  cut->addWidget(thumbsize);
  bv->addLayout(cut);
  return page;
}

namespace {

// The groups arrive as children of the page and become children of the splitter when added, `left`
// first. The splitter then fills the page.
QSplitter* TwoGroups(QWidget* page, const QString& splitter, QGroupBox* left, QGroupBox* right) {
  auto* s = Named(new QSplitter(Qt::Horizontal, page), splitter);
  s->setOpaqueResize(true);  // the panes follow while dragging
  s->setChildrenCollapsible(false);
  s->addWidget(left);
  s->addWidget(right);
  // QSplitter scales these sizes to the width it has, so only their ratio counts: in 700 pixels
  // each pane gets about 350, less half of the handle.
  s->setSizes({1000, 1000});  // two equal panes at first
  Tight(new QVBoxLayout(page), 2)->addWidget(s);
  return s;
}

}  // namespace

QWidget* TForm1::BuildReplTab() {
  auto* page = Named(new QWidget, QStringLiteral("replTab"));
  QGroupBox* left = Group(page, QStringLiteral("GroupBox4"));
  QGroupBox* right = Group(page, QStringLiteral("GroupBox5"));
  // The last argument puts the edit field on a row of its own under the buttons, unlike on the
  // folder and file pages.
  EditorGroup(left, Editor(QStringLiteral("repl0")), QStringLiteral("repl0panel"), false);
  EditorGroup(right, Editor(QStringLiteral("repl1")), QStringLiteral("repl1panel"), false);
  TwoGroups(page, QStringLiteral("Splitter1"), left, right);
  return page;
}

QWidget* TForm1::BuildExclTab() {
  auto* page = Named(new QWidget, QStringLiteral("exclTab"));
  QGroupBox* left = Group(page, QStringLiteral("GroupBox10"));
  QGroupBox* right = Group(page, QStringLiteral("GroupBox6"));
  // The bar is kept because the inclhelp picker goes below its edit field; the other editor's bar
  // needs nothing more. That picker uses the normal font, not the monospaced one.
  QWidget* maskBar =
      EditorGroup(left, Editor(QStringLiteral("mask")), QStringLiteral("panel_mask_bott"), false);
  maskBar->layout()->addWidget(
      BuildPicker(maskBar, QStringLiteral("inclhelp"), InclHelpItems(), true, false));
  EditorGroup(right, Editor(QStringLiteral("excl")), QStringLiteral("excl1Panel"), false);
  TwoGroups(page, QStringLiteral("Splitter2"), left, right);
  return page;
}

QWidget* TForm1::BuildMemoTab(const QString& page_name, const QString& memo_name,
                              const QString& bar_name, const QString& load_name,
                              const QString& comment_name, QCheckBox*& comment_box) {
  // `comment_box` is a reference to the caller's pointer, so the check box made below ends up in
  // the member that BuildPages() passed.
  auto* page = Named(new QWidget, page_name);
  auto* v = Tight(new QVBoxLayout(page), 2);
  auto* memo = Named(new JobMemo(text_, page), memo_name);
  memo->setFont(MonoFont());
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  v->addWidget(memo, 1);
  // The picker's name depends on the page's name: TabSheet6 gets titletags and any other page
  // footertags. A third memo page would need a name of its own here, or two pickers would share
  // one.
  v->addWidget(BuildPicker(page, page_name == QLatin1String("TabSheet6") ? QStringLiteral("titletags")
                                                                         : QStringLiteral("footertags"),
                           ListTagItems(), false, true));

  // The frame gets the suffix because the plain `bar_name` goes to the caption label below, which
  // needs it to find its text: Panel6Bar is the frame and Panel6 the label.
  auto* bar = Named(new QFrame(page), bar_name + QStringLiteral("Bar"));
  bar->setFrameShape(QFrame::StyledPanel);
  auto* row = Tight(new QHBoxLayout(bar), 2);
  row->addWidget(IconButton(bar, load_name, QStringLiteral("open.svg")));
  comment_box = Captioned<QCheckBox>(bar, comment_name);
  row->addWidget(comment_box);
  // The bar's caption, centred in the room the buttons leave.
  auto* caption = Captioned<QLabel>(bar, bar_name);
  caption->setAlignment(Qt::AlignCenter);
  row->addWidget(caption, 1);
  v->addWidget(bar);
  return page;
}

// Returns the whole row for the caller's layout. The names inside derive from `name`: for dirtags
// the box is dirtags, the row dirtagsRow and the picture dirtagsMark. `ready` chooses only the
// picture and `mono` only the font.
QWidget* TForm1::BuildPicker(QWidget* bar, const QString& name, const QStringList& items,
                             bool ready, bool mono) {
  auto* row = Named(new QWidget(bar), name + QStringLiteral("Row"));
  auto* h = Tight(new QHBoxLayout(row), 0);
  // A green "(!)" marks the ready-made pickers, a red "(?)" the tag pickers.
  h->addWidget(Picture(row, name + QStringLiteral("Mark"),
                       ready ? QStringLiteral("mark-ready.svg") : QStringLiteral("mark-tags.svg"),
                       kIconSize));
  auto* picker = Named(new QComboBox(row), name);
  picker->addItems(items);
  // Filling an empty box selects its first item. Clearing that leaves the field blank, and
  // choosing the first item then counts as a change like any other.
  picker->setCurrentIndex(-1);
  // Must come before the items are measured below, because the widths are taken with the picker's
  // own font.
  if (mono) picker->setFont(MonoFont());
  // The field fits any width; the open list shows the items whole.
  picker->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  // The box asks for about eight characters however long its items are, so a long tag cannot force
  // the window wider.
  picker->setMinimumContentsLength(8);
  int widest = 0;
  for (const QString& item : items)
    widest = std::max(widest, picker->fontMetrics().horizontalAdvance(item));
  // No wider than the screen: a longer item is cut there and shown whole in
  // its tooltip.
  const QScreen* screen = bar->screen();
  // Nine tenths of the usable screen width, in whole pixels: 1920 gives 1728. Without a screen the
  // limit is 1000.
  const int room = screen ? screen->availableGeometry().width() * 9 / 10 : 1000;
  // Two average characters and 24 pixels are added to the longest item. With 400 for that item and
  // 8 per character this gives 400 + 16 + 24 = 440, unless `room` is smaller.
  picker->view()->setMinimumWidth(
      std::min(widest + 2 * picker->fontMetrics().averageCharWidth() + 24, room));
  picker->view()->setTextElideMode(Qt::ElideRight);
  for (int i = 0; i < picker->count(); ++i)
    picker->setItemData(i, picker->itemText(i), Qt::ToolTipRole);
  h->addWidget(picker, 1);
  return row;
}

QWidget* TForm1::BuildLinks(QWidget* parent) {
  auto* links = Named(new QWidget(parent), QStringLiteral("links"));
  auto* v = Tight(new QVBoxLayout(links), 0);
  auto link = [&](const QString& name, const QString& target, const QString& caption,
                  const QString& tip) {
    auto* l = Named(new QLabel(links), name);
    l->setTextFormat(Qt::RichText);
    // Both texts are escaped, so that a quote or an ampersand in a path cannot break the markup.
    // They go into one arg() call, which fills both places in a single pass; with two calls, a
    // percent sequence in the target could be taken for a place to fill.
    l->setText(QStringLiteral("<a href=\"%1\" style=\"color: green\">%2</a>")
                   .arg(target.toHtmlEscaped(), caption.toHtmlEscaped()));
    l->setToolTip(tip);
    l->setCursor(Qt::PointingHandCursor);
    // A size smaller: the stacked pair is no taller than the start row needs.
    QFont small = l->font();
    // Scales the font the label already has, so a larger system font stays larger here: 10 points
    // become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    l->setFont(small);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    v->addWidget(l);
    return l;
  };
  // The home page is the help that comes with the program, its path the
  // tooltip; there is no support address to write to.
  const QString help = HelpFile(exe_dir_);
  QLabel* home = link(QStringLiteral("Label19"), QUrl::fromLocalFile(help).toString(),
                      text::HomePageCaption(), QDir::toNativeSeparators(help));
  // A QLabel does not open links by itself unless told to; it emits this signal, and Image1Click()
  // handles the click.
  connect(home, &QLabel::linkActivated, this, &TForm1::Image1Click);
  return links;
}

}  // namespace catalix
