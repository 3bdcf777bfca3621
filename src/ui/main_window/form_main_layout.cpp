// Builds the controls of the main window at their design state.
#include "ui/main_window/form_main.h"

#include "core/display/main_window_scale.h"
#include "ui/controls/colour_button.h"
#include "ui/controls/colours.h"
#include "ui/controls/form_style.h"
#include "ui/controls/glyph_button.h"
#include "ui/controls/program_icons.h"
#include "ui/controls/oval_button.h"
#include "ui/controls/spin_edit.h"
#include "ui/controls/tdigit.h"
#include "ui/controls/sort_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Makes a named frame that fills its own background from its palette, so a ground colour set on it
// later is painted instead of the parent's showing through.
QFrame* Panel(QWidget* parent, const char* name)
{
    auto* p = Named(new QFrame(parent), name);
    p->setAutoFillBackground(true);
    return p;
}

// Places the label at absolute design coordinates and sizes it to its text in the current font; a
// null name leaves the object name unset. A caller that changes the font afterwards must call
// adjustSize again, as makeHalf and LabDE do.
QLabel* Label(const QString& text, QWidget* parent, int x, int y, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    l->move(x, y);
    l->adjustSize();
    return l;
}


// The icon is looked up under the same name as the object, so every name passed here must also be
// a program icon name; an empty hint leaves the button without a tooltip.
TLbSpeedButton* Glyph(QWidget* parent, const char* name, const QString& hint)
{
    auto* b = Named(new TLbSpeedButton(ProgramIcon(QString::fromLatin1(name)), parent), name);
    b->setToolTip(hint);
    return b;
}

// Every round button starts at the design size 88x38 in bold Arial 19; auto-repeat is off, so
// holding the button down gives a single click.
TBitBtnWithColor* RoundButton(const QString& caption, QWidget* parent, const char* name, const QString& hint)
{
    auto* b = Named(new TBitBtnWithColor(caption, parent), name);
    b->resize(88, 38);
    b->setFont(BoldFont(QStringLiteral("Arial"), 19));
    b->setToolTip(hint);
    b->setAutoRepeat(false);
    return b;
}

// A fault field starts as a disabled, right-aligned "0" of 46x20 at absolute design coordinates;
// RenderFaultFields later enables each one from the machine's open flags.
QLineEdit* FaultField(QWidget* parent, const char* name, const QString& tip, int x, int y)
{
    auto* e = Named(new QLineEdit(QStringLiteral("0"), parent), name);
    e->setGeometry(x, y, 46, 20);
    e->setToolTip(tip);
    e->setAlignment(Qt::AlignRight);
    e->setEnabled(false);
    return e;
}

// Needs the field already made in the same parent, because the list takes its geometry from it.
// The list is 18 px wider than the field: for a 46x20 field at (66,188) the list spans
// (66,188,64,20), and only the rightmost 18 px, its arrow, stay uncovered once the field is
// raised.
QComboBox* PickList(QWidget* parent, const char* name, const QStringList& items, QLineEdit* field)
{
    // The list lies under its field, so only its drop-down button shows.
    auto* c = Named(new QComboBox(parent), name);
    c->addItems(items);
    c->setCurrentIndex(0);
    c->setGeometry(field->x(), field->y(), field->width() + 18, field->height());
    c->setEnabled(false);
    // No focus, so Tab and the keyboard stay on the field; the list is reached only by mouse.
    c->setFocusPolicy(Qt::NoFocus);
    // Raising must come after the list is created, since a sibling created later would otherwise
    // stack above the field and hide it.
    field->raise();
    return c;
}

} // namespace

// The bar runs left to right in the order widgets are added: the three glyph buttons, the logo, a
// stretch, the light-barrier indicators, then the two time-allowed boxes.
void TFormMain::BuildTopBar()
{
    Panel1 = Panel(this, "Panel1");
    // 38 at design size; the time-allowed boxes are 39 high and must not be cut.
    Panel1->setFixedHeight(41);
    Panel1->setFont(BoldFont(font().family(), 16));
    auto* bar = new QHBoxLayout(Panel1);
    // Margins of 1 at top and bottom plus the 39-high spin boxes give exactly 41, the fixed height
    // set above; any larger vertical margin would clip the boxes.
    bar->setContentsMargins(4, 1, 4, 1);
    bar->setSpacing(2);

    bCFG = Glyph(Panel1, "bCFG", QStringLiteral("Einstellungen"));
    bInfo = Glyph(Panel1, "bInfo", QStringLiteral("Info"));
    bHelp = Glyph(Panel1, "bHelp", QStringLiteral("Hilfe"));
    for (auto* b : {bCFG, bInfo, bHelp})
        bar->addWidget(b);

    // Product logo: two coloured halves, each over a black shadow copy, and a
    // small grey suffix.
    auto* logo = Named(new QWidget(Panel1), "PanelLogo");
    // The logo's labels are placed by absolute coordinates inside this fixed 210x36 box, not by
    // the bar's layout.
    logo->setFixedSize(210, 36);
    const QFont logoFont = BoldFont(QStringLiteral("Arial"), 27);
    // The shadow is created before the coloured half, so the half stacks above it; the half sits 2
    // px left and 1 px higher, leaving the black copy visible down and to the right. The shadow
    // comes back through the out-parameter and the half as the result.
    auto makeHalf = [&](const QString& text, int x, std::uint32_t colour, const char* name,
                        QLabel** shadow) {
        *shadow = Label(text, logo, x, 3);
        (*shadow)->setObjectName(QString::fromLatin1(name) + QStringLiteral("Shadow"));
        (*shadow)->setFont(logoFont);
        (*shadow)->adjustSize();
        SetTextColour(*shadow, Colours::Black);
        auto* half = Label(text, logo, x - 2, 2, name);
        half->setFont(logoFont);
        half->adjustSize();
        SetTextColour(half, colour);
        half->setCursor(Qt::PointingHandCursor);
        return half;
    };
    Label8 = makeHalf(QStringLiteral("Chron"), 6, Colours::Red, "Label8", &Label8Shadow);
    // The second half starts where the first ends, 6 plus Label8's width, which holds only because
    // makeHalf resized Label8 after setting the large font; if "Chron" measures 80 px, "alis"
    // starts at 86.
    Label5 = makeHalf(QStringLiteral("alis"), 6 + Label8->width(), Colours::Green, "Label5", &Label5Shadow);
    // The grey suffix follows 6 px after the right edge of the second half and sits lower, at y
    // 10, in a smaller font.
    LabDE = Label(QStringLiteral("Zeit"), logo, Label5->x() + Label5->width() + 6, 10, "LabDE");
    LabDE->setFont(BoldFont(QStringLiteral("Arial"), 19));
    LabDE->adjustSize();
    SetTextColour(LabDE, Colours::Gray);
    LabDE->setCursor(Qt::PointingHandCursor);
    bar->addWidget(logo);
    // The stretch pushes the indicators and time-allowed boxes to the right edge of the bar.
    bar->addStretch(1);

    bar->addWidget(new QLabel(QStringLiteral("LS:"), Panel1));
    // The names, the hints and ImageLS are indexed together, 0 to 2, and the loop count of 3 must
    // match all of them.
    const char* names[] = {"ImageLS1", "ImageLS2", "ImageLS3"};
    const QString hints[] = {QStringLiteral("LS Start Ein/Aus (F1)"), QStringLiteral("LS Start2 Ein/Aus (F2)"),
                             QStringLiteral("LS Ziel Ein/Aus (F3)")};
    for (int i = 0; i < 3; ++i) {
        ImageLS[i] = Named(new QLabel(Panel1), names[i]);
        ImageLS[i]->setFixedSize(27, 27);
        ImageLS[i]->setToolTip(hints[i]);
        ImageLS[i]->setEnabled(false);
        bar->addWidget(ImageLS[i]);
    }
    bar->addSpacing(8);

    // Each caption label is added to the bar before its spin box, so the caption sits on the box's
    // left; both widgets come back through the out-parameters into the members.
    auto timeAllowed = [&](const QString& caption, const char* labelName, const char* editName,
                           int value, QLabel** label, TSpinEdit** edit) {
        *label = Named(new QLabel(caption, Panel1), labelName);
        *edit = Named(new TSpinEdit(5, 999, Panel1), editName);
        (*edit)->setFixedSize(65, 39);
        (*edit)->setValue(value);
        (*edit)->setFont(BoldFont(font().family(), 24));
        (*edit)->setStyleSheet(QStringLiteral("color: white; background: black;"));
        bar->addWidget(*label);
        bar->addWidget(*edit);
    };
    // Design values 45 and 33; ApplyPhaseLayout hides the first box with one phase and relabels
    // the second "EZ:".
    timeAllowed(QStringLiteral("EZ 1:"), "LabelELZ1", "seELZ1", 45, &LabelELZ1, &seELZ1);
    timeAllowed(QStringLiteral("EZ 2:"), "LabelELZ2", "seELZ2", 33, &LabelELZ2, &seELZ2);
}

// Needs Panel2 to exist. The left column stacks the 26-high title strip above the clock frame; the
// digits are created here without geometry, which ApplyPhaseLayout sets.
void TFormMain::BuildTimePanel()
{
    PanelLeft = Panel(Panel2, "PanelLeft");
    PanelLeft->setFixedWidth(432);
    auto* column = new QVBoxLayout(PanelLeft);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);

    auto* strip = new QWidget(PanelLeft);
    strip->setFixedHeight(26);
    auto* titles = new QHBoxLayout(strip);
    titles->setContentsMargins(2, 2, 2, 2);
    titles->addWidget(new QLabel(QStringLiteral("Titel:"), strip));
    eFText1 = Named(new QLineEdit(QStringLiteral("Klassisches"), strip), "eFText1");
    eFText2 = Named(new QLineEdit(QStringLiteral("Parcoura Turnier"), strip), "eFText2");
    titles->addWidget(eFText1);
    titles->addWidget(eFText2);
    column->addWidget(strip);

    PanelTimer = Panel(PanelLeft, "PanelTimer");
    // Design size only; ApplyScale replaces it with the scaled size.
    PanelTimer->setFixedSize(433, 208);
    PanelTimer->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    PanelTimer->setLineWidth(5);
    PanelTimer->setCursor(Qt::PointingHandCursor);
    SetGround(PanelTimer, Colours::Black);
    column->addWidget(PanelTimer);

    // Each row gets five digits named Digit<n> from its first number (Digit4 to Digit8, then
    // Digit14 to Digit18) and a comma label that lets mouse events pass through to PanelTimer.
    auto makeRow = [&](std::array<TDigit*, 5>& digits, int firstNumber, QLabel** comma, const char* commaName) {
        for (int i = 0; i < 5; ++i) {
            digits[i] = new TDigit(PanelTimer);
            digits[i]->setObjectName(QStringLiteral("Digit%1").arg(firstNumber + i));
            digits[i]->SetSegmentThickness(7);
            digits[i]->SetSegmentSeparation(1);
        }
        *comma = Named(new QLabel(QStringLiteral(","), PanelTimer), commaName);
        (*comma)->setFont(BoldFont(QStringLiteral("Times New Roman"), 75));
        (*comma)->setAttribute(Qt::WA_TransparentForMouseEvents);
    };
    makeRow(Row1Digits, 4, &LabSec, "LabSec");
    makeRow(Row2Digits, 14, &LabSec2, "LabSec2");
    Lab_sek = Named(new QLabel(QStringLiteral("Sek."), PanelTimer), "Lab_sek");
    Lab_100 = Named(new QLabel(QStringLiteral("1/100"), PanelTimer), "Lab_100");
    for (auto* l : {Lab_sek, Lab_100}) {
        l->setFont(BoldFont(QStringLiteral("Arial"), 19));
        l->adjustSize();
    }
    // Undoes the pass-through for the first row's comma only, so LabSec takes mouse events while
    // LabSec2 still lets them through.
    LabSec->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

// Controls here use absolute design coordinates inside Panel5; the fault block is built before
// starterDesign_ captures the panel, which ApplyScale later applies with each new scale.
void TFormMain::BuildStarterPanel()
{
    Panel5 = Panel(Panel2, "Panel5");

    bDB = Named(new QPushButton(Panel5), "bDB");
    bDB->setIcon(ProgramIcon(QStringLiteral("bDB")));
    bDB->setIconSize(QSize(20, 20));
    bDB->setGeometry(4, 4, 26, 26);
    Label(QStringLiteral("KNr:"), Panel5, 36, 9);
    cbStartN = Named(new QComboBox(Panel5), "cbStartN");
    cbStartN->setEditable(true);
    // Choice i is start-list entry i: typed text never joins the list.
    cbStartN->setInsertPolicy(QComboBox::NoInsert);
    cbStartN->setGeometry(66, 6, 70, 22);
    sb1m = Glyph(Panel5, "sb1m", QString());
    sb1p = Glyph(Panel5, "sb1p", QString());
    sb1m->setGeometry(140, 4, 26, 26);
    sb1p->setGeometry(168, 4, 26, 26);
    sb1m->setEnabled(false);
    sb1p->setEnabled(false);
    // The fixed, centred width of 110 keeps the counter from shifting as its text changes length.
    LabelBase = Label(QStringLiteral("0 von 0"), Panel5, 200, 9, "LabelBase");
    LabelBase->setFont(BoldFont(QStringLiteral("Arial"), 16));
    LabelBase->setFixedWidth(110);
    LabelBase->setAlignment(Qt::AlignCenter);

    // The three edits share a left edge of 52; each label sits 3 px below the top of its edit so
    // the texts line up.
    const int editLeft = 52;
    Label(QStringLiteral("Pferd:"), Panel5, 4, 37);
    ePferd = Named(new QLineEdit(Panel5), "ePferd");
    ePferd->setGeometry(editLeft, 34, 200, 22);
    bAbsage = Named(new QPushButton(QStringLiteral("Absage"), Panel5), "bAbsage");
    bAbsage->resize(60, 22);
    Label(QStringLiteral("Reiter:"), Panel5, 4, 60);
    Reiter = Named(new QLineEdit(Panel5), "Reiter");
    Reiter->setGeometry(editLeft, 57, 200, 22);
    Label(QStringLiteral("Verein:"), Panel5, 4, 83);
    eVerein = Named(new QLineEdit(Panel5), "eVerein");
    eVerein->setGeometry(editLeft, 80, 200, 22);

    // The three round buttons are 88 wide with 4 px gaps: 4, 4+88+4 = 96, and 96+88+4 = 188.
    bTimer = RoundButton(QStringLiteral("TIMER"), Panel5, "bTimer", QStringLiteral("F4"));
    bTimer->move(4, 106);
    bTimer->SetColor(BgrColor(Colours::Yellow));
    bTimer->SetFontColor(Qt::black);
    bSTART = RoundButton(QStringLiteral("START"), Panel5, "bSTART", QStringLiteral("F5"));
    bSTART->move(96, 106);
    bSTART->SetColor(BgrColor(Colours::Green));
    bSTART->SetFontColor(Qt::white);
    bSTOP = RoundButton(QStringLiteral("STOPP"), Panel5, "bSTOP", QStringLiteral("F9"));
    bSTOP->move(188, 106);
    bSTOP->SetColor(BgrColor(Colours::BtnFace));
    bSTOP->SetFontColor(Qt::white);
    // STOPP starts disabled; RenderCommands later sets the state and colour of every command
    // button from the machine.
    bSTOP->setEnabled(false);

    bHF = Named(new TOvalButton(Panel5), "bHF");
    bHF->setGeometry(282, 103, 50, 50); // clear of "Verein:" above it
    bHF->setToolTip(QStringLiteral("Anhalten/Fortsetzen (F7)"));
    bHF->setEnabled(false);
    sbS1 = Glyph(Panel5, "sbS1", QStringLiteral("H/F-Signal"));
    sbS2 = Glyph(Panel5, "sbS2", QStringLiteral("Anhalten"));
    sbS3 = Glyph(Panel5, "sbS3", QStringLiteral("Fortsetzen"));
    // The three signal buttons are 26 wide, stepped by 27 so that 1 px separates them: x = 280,
    // 307, 334.
    int x = 280;
    for (auto* b : {sbS1, sbS2, sbS3}) {
        b->setGeometry(x, 154, 26, 26);
        b->setEnabled(false);
        x += 27;
    }

    Label(QStringLiteral("LS-Kontakt:"), Panel5, 4, 151);
    cbRezervLS = Named(new QComboBox(Panel5), "cbRezervLS");
    cbRezervLS->setGeometry(74, 148, 200, 22);
    cbRezervLS->setEnabled(false);
    cbEliminieren = Named(new QCheckBox(QStringLiteral("Eliminieren"), Panel5), "cbEliminieren");
    cbEliminieren->setVisible(false);

    // Must run before the capture below, so the fault fields are part of what starterDesign_
    // records.
    BuildFaultBlock();
    starterDesign_.Capture(Panel5);
}

// Returns early when the scale is unchanged, so a resize that keeps the scale relays nothing.
void TFormMain::ApplyScale()
{
    const double s = MainWindowScale(size());
    if (s == scale_)
        return;
    scale_ = s;
    Panel2->setFixedHeight(Scaled(235, s));
    PanelLeft->setFixedWidth(Scaled(433, s) - 1); // the clock reaches one pixel past, as designed
    PanelTimer->setFixedSize(Scaled(433, s), Scaled(208, s));
    QWidget* titles = eFText1->parentWidget();
    // The title strip is found as eFText1's parent, the strip made in BuildTimePanel; its height
    // and font pixel size are both scaled.
    titles->setFixedHeight(Scaled(26, s));
    QFont titleFont = titles->font();
    titleFont.setPixelSize(Scaled(11, s));
    titles->setFont(titleFont);
    starterDesign_.Apply(s);
    // The grid gets its scale before ApplyPhaseLayout, whose FormResize sets the column widths
    // with it.
    SortGrid1->SetScale(s);
    // Zero forces the layout below to run: its key is phase count times 10 plus current phase,
    // e.g. 11 for one phase in phase 1, so an unchanged phase would otherwise return early.
    appliedLayout_ = 0;
    ApplyPhaseLayout(); // the clock's digits, and the grid's columns after them
}

void TFormMain::BuildFaultBlock()
{
    // Columns stand 68 px apart for 46-wide fields, and rows 22 px apart for 20-high fields; each
    // phase label is set 2 px below its row so its text lines up with the field text.
    const int col1 = 66, col2 = 134, col3 = 202, head = 172, row1 = 188, row2 = 210;
    Label10 = Label(QStringLiteral("StrafSek:"), Panel5, col1, head, "Label10");
    LabelSekInPachka2 = Label(QStringLiteral("Punkte:"), Panel5, col2, head, "LabelSekInPachka2");
    LabelSekInPachka1 = Label(QStringLiteral("EZ-Pkt:"), Panel5, col3, head, "LabelSekInPachka1");
    Label1P = Label(QStringLiteral("1. Phase:"), Panel5, 4, row1 + 2, "Label1P");
    Label2P = Label(QStringLiteral("2. Phase:"), Panel5, 4, row2 + 2, "Label2P");

    // The tooltips name the shortcut keys that add each penalty and obstacle value.
    const QString strafTip = QStringLiteral("F6/F8/F10"), hindTip = QStringLiteral("Ctrl+3/4/6/8");
    eStrafPkt1 = FaultField(Panel5, "eStrafPkt1", strafTip, col1, row1);
    eStrafPkt2 = FaultField(Panel5, "eStrafPkt2", strafTip, col1, row2);
    eHindPkt1 = FaultField(Panel5, "eHindPkt1", hindTip, col2, row1);
    eHindPkt2 = FaultField(Panel5, "eHindPkt2", hindTip, col2, row2);
    ePktSek1 = FaultField(Panel5, "ePktSek1", QString(), col3, row1);
    ePktSek2 = FaultField(Panel5, "ePktSek2", QString(), col3, row2);
    for (auto* e : {ePktSek1, ePktSek2}) {
        // Computed, never typed: read-only and out of the focus chain, but
        // drawn in plain black so the points read at a glance.
        e->setEnabled(true);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        QPalette pal = e->palette();
        pal.setColor(QPalette::Base, BgrColor(Colours::BtnFace));
        pal.setColor(QPalette::Text, Qt::black);
        e->setPalette(pal);
        // Shows zero in the locale's decimal form, "0,00" with a comma locale and "0.00" with a
        // point one; RenderFaultFields then replaces it with PointsText.
        e->setText(QStringLiteral("0") + QLocale().decimalPoint() + QStringLiteral("00"));
    }
    // The pick lists are made last, after every field exists, because each takes its field's
    // geometry and raises that field.
    const QStringList straf{QStringLiteral("+6"), QStringLiteral("+8"), QStringLiteral("+10")};
    const QStringList hind{QStringLiteral("+3"), QStringLiteral("+4"), QStringLiteral("+6"), QStringLiteral("+8")};
    eStrafPkt1a = PickList(Panel5, "eStrafPkt1a", straf, eStrafPkt1);
    eStrafPkt2a = PickList(Panel5, "eStrafPkt2a", straf, eStrafPkt2);
    eHindPkt1a = PickList(Panel5, "eHindPkt1a", hind, eHindPkt1);
    eHindPkt2a = PickList(Panel5, "eHindPkt2a", hind, eHindPkt2);
}

// Panel3 stacks the 42-high toolbar over the results grid, which takes all remaining height
// through its stretch factor of 1.
void TFormMain::BuildLowerArea()
{
    Panel3 = Panel(this, "Panel3");
    auto* column = new QVBoxLayout(Panel3);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel4 = Panel(Panel3, "Panel4");
    Panel4->setFixedHeight(42);
    auto* bar = new QHBoxLayout(Panel4);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    sbSave = Glyph(Panel4, "sbSave", QStringLiteral("Protokoll speichern als.."));
    sbLoad = Glyph(Panel4, "sbLoad", QString());
    sbWord = Glyph(Panel4, "sbWord", QStringLiteral("Datei in MS Word"));
    sbExcel = Glyph(Panel4, "sbExcel", QStringLiteral("Datei in MS Excel"));
    sbHTML = Glyph(Panel4, "sbHTML", QStringLiteral("Als Webseite"));
    sbPrint = Glyph(Panel4, "sbPrint", QStringLiteral("Protokoll drucken"));
    sbCLS = Glyph(Panel4, "sbCLS", QString());
    for (auto* b : {sbSave, sbLoad, sbWord, sbExcel, sbHTML, sbPrint, sbCLS}) {
        b->setFixedSize(34, 34);
        bar->addWidget(b);
    }
    bar->addSpacing(12);
    bMon2 = Named(new QPushButton(QStringLiteral("TV-Modus"), Panel4), "bMon2");
    bar->addWidget(bMon2);
    bar->addSpacing(8);
    LabLive = Named(new QLabel(Panel4), "LabLive");
    bar->addWidget(LabLive);
    // The stretch pushes the three round buttons to the right end of the bar.
    bar->addStretch(1);
    bAbbruch = RoundButton(QStringLiteral("ELIMINIEREN"), Panel4, "bAbbruch", QStringLiteral("F11"));
    bEINTRAGEN = RoundButton(QStringLiteral("EINTRAGEN"), Panel4, "bEINTRAGEN", QStringLiteral("F12"));
    bRESET = RoundButton(QStringLiteral("RESET"), Panel4, "bRESET", QStringLiteral("Alt+N"));
    for (auto* b : {bAbbruch, bEINTRAGEN, bRESET}) {
        b->setFont(BoldFont(QStringLiteral("Arial"), 19));
        // The width is at least 120 and grows to the bold text's size hint, so a long caption such
        // as "ELIMINIEREN" is not cut; the height stays 38.
        b->setFixedSize(std::max(120, b->sizeHint().width()), 38);
        b->SetColor(BgrColor(Colours::BtnFace));
        b->SetFontColor(Qt::white);
        b->setEnabled(false);
        bar->addWidget(b);
    }
    column->addWidget(Panel4);

    // The grid shows the results_ model, the same model whose changes resize its columns and feed
    // the journal.
    SortGrid1 = Named(new TSortGrid(results_, Panel3), "SortGrid1");
    column->addWidget(SortGrid1, 1);
    // The columns fit what they hold.
    connect(&results_, &ResultsModel::Changed, this, &TFormMain::FormResize);
}
