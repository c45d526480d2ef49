/*
 * Builds the transfer window in code and carries a run's output to its controls. The constructor
 * creates the controls, makes the run state with the window as its sink, then fills in the brand
 * and the default paths. A press of the button copies the fields into the state and runs the whole
 * transfer inside the click handler, while the transfer calls back through the Show and Yield
 * methods. Events can come in during those yields, so running_ bars a second start and tells
 * closeEvent to request a stop.
 */
#include "app/frmQuorvel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/BuildSettings.h"
#include "app/UpDateCommand.h"
#include "core/BrandProfile.h"
#include "platform/ado/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/Pointer.h"
#include "platform/forms/Yield.h"

namespace {

constexpr int kTw = frmQuorvel::kTwipsPerPixel;
const QColor kBand(192, 192, 255);

// Place and size in twips.
void Place(QWidget* w, int left, int top, int width, int height) {
    // Adding half a pixel before the division rounds to the nearest pixel: 120 twips give 127 / 15
    // = 8, 127 still give 8, and 128 give 135 / 15 = 9.
    w->setGeometry((left + kTw / 2) / kTw, (top + kTw / 2) / kTw, (width + kTw / 2) / kTw,
                   (height + kTw / 2) / kTw);
}

QFont FormFont(double points, bool bold) {
    // Laksaman (fonts-thai-tlwg) in place of the original sans serif: a Thai
    // face with a sans-serif Latin, narrow enough that every caption shows
    // whole in the places and sizes of the layout. The wider sans-serif Thai
    // faces (Loma, Garuda, Umpush, Waree) cut the Access option at its right
    // edge.
    QFont f(QStringLiteral("Laksaman"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void Paint(QWidget* w, const QColor& background) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, background);
    // The form itself has no parent and keeps its Button colour. Child widgets inherit the
    // palette, so black set there could reach the UpDate button too.
    if (w->parentWidget() != nullptr) {
        // Check boxes and option buttons fill their background in this role.
        p.setColor(QPalette::Button, background);
    }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
                  int h) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(FormFont(12, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // The label paints no background of its own, so the band of the shape behind it shows through.
    label->setAttribute(Qt::WA_TranslucentBackground);
    Place(label, l, t, w, h);
    return label;
}

QLineEdit* MakeText(QWidget* parent, const char* name, int l, int t, int w, int h,
                    bool readOnly = false) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(FormFont(12, false));
    edit->setReadOnly(readOnly);
    Place(edit, l, t, w, h);
    return edit;
}

QFrame* MakeShape(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* shape = new QFrame(parent);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setFrameShape(QFrame::NoFrame);
    Paint(shape, kBand);
    Place(shape, l, t, w, h);
    return shape;
}

QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
                     int h) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(FormFont(12, true));
    Paint(box, kBand);
    Place(box, l, t, w, h);
    return box;
}

QRadioButton* MakeOption(QWidget* parent, const char* name, const QString& caption, int l, int t,
                         int w, int h) {
    auto* opt = new QRadioButton(caption, parent);
    opt->setObjectName(QString::fromLatin1(name));
    opt->setFont(FormFont(14.25, false));
    Paint(opt, kBand);
    Place(opt, l, t, w, h);
    return opt;
}

// The path of a file in the default data folder, with the folder's own separator.
QString InDataFolder(const QString& file) {
    const QString folder = build::DataFolder();
    // A forward slash is used only when the folder has one and no backslash: /srv/data gives
    // /srv/data/Vantoria.accdb. A folder with both kinds or neither gets a backslash. A separator
    // at the folder's end is not removed, so the folder is expected without one.
    const bool posix = folder.contains(u'/') && !folder.contains(u'\\');
    return folder + (posix ? u'/' : u'\\') + file;
}

}  // namespace

void SetupDetailGrid(forms::FlexGrid& grid) {
    grid.Clear();
    grid.SetCols(8);
    grid.SetRows(30);
    grid.SetFixedCols(1);
    grid.SetFixedRows(1);
    // Columns 1 to 5 get an explicit alignment; the two price columns, 6 and 7, keep the grid's
    // default.
    for (int c = 1; c <= 5; ++c) {
        grid.SetColAlignment(c, 1);
    }
    grid.SetColWidth(0, 1);
    grid.SetColWidth(1, 1200);
    grid.SetColWidth(2, 1200);
    grid.SetColWidth(3, 2700);
    grid.SetColWidth(5, 1800);
    grid.SetColWidth(6, 1300);
    grid.SetColWidth(7, 1300);
    // The description column takes what is left. The other columns add up to 9501, so 389 stay
    // unused. The width is worked out once from the grid's current size, so the grid must be
    // placed before this call, and a change to another column's width must be carried into 9890.
    grid.SetColWidth(4, grid.Width() - 9890);
    // The leading blanks push each heading towards the middle of its column, so they depend on the
    // widths above.
    grid.SetTextMatrix(0, 1, QStringLiteral(u"     ลำดับ"));
    grid.SetTextMatrix(0, 2, QStringLiteral(u"  สินค้าใหม่"));
    grid.SetTextMatrix(0, 3, QStringLiteral(u"               รหัสสินค้า"));
    grid.SetTextMatrix(0, 4, QStringLiteral(u"                                      รายการ"));
    grid.SetTextMatrix(0, 5, QStringLiteral(u"             รุ่น"));
    grid.SetTextMatrix(0, 6, QStringLiteral(u"     ราคาเก่า"));
    grid.SetTextMatrix(0, 7, QStringLiteral(u"    ราคาใหม่"));
}

frmQuorvel::frmQuorvel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmQuorvel"));
    // The order matters: the state receives this window as its sink, and Form_Load needs both the
    // state and the controls. The controls are children of the window, so Qt deletes them with it.
    BuildControls();
    state_ = std::make_unique<FormState>(*this);
    connect(cmdUpDate, &QPushButton::clicked, this, [this] { cmdUpDate_Click(); });
    // A statement that runs long (the quick check of a whole file at its
    // first open) keeps the window alive as a run's loops do.
    ado::Connection::SetLongStatementHook(&forms::YieldWithinStatement);
    Form_Load();
}

frmQuorvel::~frmQuorvel() = default;

void frmQuorvel::BuildControls() {
    resize(15120 / kTw, 10395 / kTw);
    Paint(this, Qt::black);

    // Shapes first: they stand behind the controls on them.
    Shape1 = MakeShape(this, "Shape1", 120, 120, 14895, 810);
    Shape2 = MakeShape(this, "Shape2", 120, 960, 14895, 3675);

    // Made by hand because MakeLabel fixes a bold 12-point font and right alignment, while the
    // title is larger and centred.
    lblBrandName = new QLabel(this);
    lblBrandName->setObjectName(QStringLiteral("lblBrandName"));
    lblBrandName->setFont(FormFont(18, false));
    lblBrandName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblBrandName->setAttribute(Qt::WA_TranslucentBackground);
    Place(lblBrandName, 240, 330, 14655, 495);

    optAccess = MakeOption(this, "optAccess", QStringLiteral(u"ข้อมูล Access ที่จัดเก็บ Vantoria"), 240,
                           1080, 4215, 375);
    // Both option buttons share this window as parent, so Qt keeps them exclusive: checking optSQL
    // clears optAccess. Settings therefore reads only optAccess.
    optAccess->setChecked(true);
    txtDataVantoria = MakeText(this, "txtDataVantoria", 4560, 1080, 10215, 375);
    optSQL = MakeOption(this, "optSQL", QStringLiteral(u"ข้อมูล SQL"), 240, 1560, 1695, 375);
    Label4 = MakeLabel(this, "Label4", QStringLiteral("Server Name"), 2880, 1560, 1575, 375);
    txtServer = MakeText(this, "txtServer", 4560, 1560, 3375, 360);
    chkCreateTable = MakeCheck(this, "chkCreateTable", QStringLiteral(u"สร้างฐานข้อมูล PriceList ใหม่"),
                               8040, 1560, 4695, 375);
    Label1 = MakeLabel(this, "Label1", QStringLiteral("Autherntication"), 2520, 1920, 1935, 375);
    txtdbq = MakeText(this, "txtdbq", 4560, 1920, 3375, 360);
    // The caption stays empty here because it ends with the brand, which Form_Load knows only
    // after the run state is loaded.
    chkLikelAt = MakeCheck(this, "chkLikelAt", QString(), 8040, 1920, 6735, 375);
    Label8 = MakeLabel(this, "Label8", QStringLiteral("Login"), 3720, 2280, 735, 375);
    txtuid = MakeText(this, "txtuid", 4560, 2280, 1815, 360);
    Label7 = MakeLabel(this, "Label7", QStringLiteral("Password"), 3120, 2640, 1335, 375);
    txtpwd = MakeText(this, "txtpwd", 4560, 2640, 1815, 360);
    txtpwd->setEchoMode(QLineEdit::Password);
    // 42 is the character code of the asterisk, shown in place of each typed character.
    txtpwd->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Label5 =
        MakeLabel(this, "Label5", QStringLiteral(u"ที่จัดเก็บข้อมูลPriceList"), 1920, 3120, 2535, 375);
    txtPriceList = MakeText(this, "txtPriceList", 4560, 3120, 10215, 375);
    Label2 = MakeLabel(this, "Label2", QStringLiteral(u"ลำดับการทำงาน"), 2520, 3720, 1935, 375);
    txtQTY = MakeText(this, "txtQTY", 4560, 3720, 9255, 375, true);
    cmdUpDate = new QPushButton(QStringLiteral("UpDate"), this);
    cmdUpDate->setObjectName(QStringLiteral("cmdUpDate"));
    Place(cmdUpDate, 13920, 3720, 855, 735);
    Label3 = MakeLabel(this, "Label3", QStringLiteral(u"เบอร์อะไหล่"), 3120, 4080, 1335, 375);
    txtPartNO = MakeText(this, "txtPartNO", 4560, 4080, 9255, 360, true);

    msgDetail = new forms::FlexGrid(this);
    msgDetail->setObjectName(QStringLiteral("msgDetail"));
    Place(msgDetail, 120, 4680, 14895, 5610);
}

void frmQuorvel::Form_Load() {
    // This comes first because the title, the chkLikelAt caption and the price list's file name
    // are all made from the brand it loads.
    LoadRunState(*state_);
    const QString brand = state_->BrandInfo.Name;
    const QString title =
        QStringLiteral("Lindmoor ") + brand + QStringLiteral("  ") + build::BuildDate();
    setWindowTitle(title);
    lblBrandName->setText(title);
    chkLikelAt->setText(QStringLiteral(u"จัดระเบียบเบอร์แทน  ") + brand);
    txtDataVantoria->setText(InDataFolder(QStringLiteral("Vantoria.accdb")));
    const QString& file = BrandProfileOf(brand).priceListFile;
    // A file name in the brand's profile wins. Without one the name is built from the brand, so
    // brand X gives PriceList_X.mdb.
    txtPriceList->setText(InDataFolder(
        file.isEmpty() ? QStringLiteral("PriceList_") + brand + QStringLiteral(".mdb") : file));
    SetupDetailGrid(*msgDetail);
}

void frmQuorvel::SetSettingsEnabled(bool enabled) {
    // These are the fields that Settings reads, plus optSQL, which can change optAccess. A new
    // setting belongs in both places. The UpDate button is left out because the click handler
    // switches it separately.
    for (QWidget* w : std::initializer_list<QWidget*>{optAccess, optSQL, txtDataVantoria, txtServer,
                                                      txtuid, txtpwd, txtdbq, txtPriceList,
                                                      chkCreateTable, chkLikelAt}) {
        w->setEnabled(enabled);
    }
}

RunSettings frmQuorvel::Settings() const {
    // The values are copied as typed, with no trimming or checking here. An unchecked optAccess
    // means that the SQL source is chosen.
    RunSettings s;
    s.accessFile = optAccess->isChecked();
    s.vantoriaPath = txtDataVantoria->text();
    s.priceListPath = txtPriceList->text();
    s.server = txtServer->text();
    s.login = txtuid->text();
    s.password = txtpwd->text();
    s.database = txtdbq->text();
    s.createStagingTable = chkCreateTable->checkState() == Qt::Checked;
    s.reorganizeAltGroups = chkLikelAt->checkState() == Qt::Checked;
    return s;
}

void frmQuorvel::cmdUpDate_Click() {
    // The transfer runs inside this call and lets events in when it yields, so a further click
    // could arrive before the first has returned.
    if (running_) {
        return;
    }
    running_ = true;
    // The fields are locked and read once: the run works on their copy.
    SetSettingsEnabled(false);
    state_->settings = Settings();
    // A stop request left from an earlier close would otherwise end this run at its first yield.
    forms::ClearStopRequest();
    forms::SetBusyPointer(this);
    cmdUpDate->setEnabled(false);
    const UpDateOutcome outcome = RunUpDateCommand(*state_);
    // The pointer, button and fields are restored for every outcome, so after a refused or failed
    // run the user can correct the settings and press again.
    forms::SetArrowPointer(this);
    cmdUpDate->setEnabled(true);
    SetSettingsEnabled(true);
    running_ = false;
    if (outcome == UpDateOutcome::Stopped) {
        // The window was closed during the run: the process ends.
        QCoreApplication::quit();
    }
}

void frmQuorvel::ShowStatus(const QString& text) {
    forms::SetLineText(txtQTY, text);
}

void frmQuorvel::ShowPartLine(const QString& text) {
    forms::SetLineText(txtPartNO, text);
}

void frmQuorvel::Yield() {
    forms::Yield();
}

void frmQuorvel::YieldNow() {
    forms::YieldNow();
}

void frmQuorvel::ClearFindings() {
    // The rows below the headings are emptied and the grid gets back its 30
    // rows.
    for (int r = 1; r < msgDetail->Rows(); ++r) {
        for (int c = 0; c < msgDetail->Cols(); ++c) {
            // Only cells that hold text are written, which spares the grid needless updates when
            // most rows are empty. Column 0 is included although ShowFinding does not fill it.
            if (!msgDetail->TextMatrix(r, c).isEmpty()) {
                msgDetail->SetTextMatrix(r, c, QString());
            }
        }
    }
    msgDetail->SetRows(30);
}

void frmQuorvel::ShowFinding(int row, const FindingCells& cells) {
    // Filling the last row adds another, so an empty row stays below the findings. With 30 rows,
    // row 28 adds none and row 29 makes it 31. Only the exact last row triggers this, so the
    // caller must number findings from 1 without skipping past the end.
    if (row == msgDetail->Rows() - 1) {
        msgDetail->SetRows(msgDetail->Rows() + 1);
    }
    for (size_t c = 0; c < cells.size(); ++c) {
        // Column 0 is the narrow fixed column, so cells[0] goes to column 1 and a seventh cell to
        // column 7, the last one.
        msgDetail->SetTextMatrix(row, static_cast<int>(c) + 1, cells[c]);
    }
}

void frmQuorvel::ShowMessage(const QString& text, MessageIcon icon) {
    // An icon other than Exclamation or Question shows the box without one.
    forms::MsgIcon shown = forms::MsgIcon::None;
    if (icon == MessageIcon::Exclamation) {
        shown = forms::MsgIcon::Exclamation;
    } else if (icon == MessageIcon::Question) {
        shown = forms::MsgIcon::Question;
    }
    forms::MsgBox(this, text, shown);
}

void frmQuorvel::closeEvent(QCloseEvent* event) {
    if (running_) {
        // The run stops at its next yield; its handler rolls back and closes.
        forms::RequestStop();
    }
    // The close is accepted even during a run. That hides the window but does not destroy it, so
    // the transfer can go on writing to the controls until it reaches a yield and returns to
    // cmdUpDate_Click, which then ends the process.
    event->accept();
}
