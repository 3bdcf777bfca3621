/*
 * Builds the yes/no dialog with fixed geometry and a drawn question icon. "Ja" ends it with
 * ResultYes. "Nein", Escape and closing the window all reach reject(), which ends it with
 * ResultCancel. Ask fills in the question, centres the dialog over its parent and runs it modally.
 */
#include "ui/dialogs/dlg_yes_no.h"
#include "ui/controls/form_style.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// A question mark in a speech bubble on a transparent ground.
QPixmap QuestionPixmap()
{
    // The 32 x 32 size matches the geometry of the Icon label.
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(1, 1, 30, 24));
    const QPointF tail[] = {{8, 21}, {5, 31}, {14, 24}};
    p.drawPolygon(tail, 3);
    p.setPen(Qt::NoPen);
    // A white block with no pen covers the outline where the tail meets the bubble, so the two
    // read as one shape.
    p.drawRect(QRectF(8, 20, 6, 4));
    p.setFont(BoldFont(QStringLiteral("Arial"), 18));
    p.setPen(QColor(0, 0, 160));
    p.drawText(QRectF(1, 1, 30, 24), Qt::AlignCenter, QStringLiteral("?"));
    return pm;
}

} // namespace

TFDlgYesNo::TFDlgYesNo(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("FDlgYesNo"));
    setFixedSize(222, 94);
    setWindowTitle(QApplication::applicationDisplayName());

    Label1 = new QLabel(QStringLiteral("?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(40, 6, 169, 49);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);

    Icon = new QLabel(this);
    Icon->setObjectName(QStringLiteral("Icon"));
    Icon->setGeometry(4, 14, 32, 32);
    Icon->setPixmap(QuestionPixmap());

    OKBtn = new QPushButton(QStringLiteral("Ja"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setGeometry(39, 60, 75, 25);
    OKBtn->setDefault(true);
    // The lambda is needed because done() takes the result code, which a plain slot connection
    // cannot pass.
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(ResultYes); });

    CancelBtn = new QPushButton(QStringLiteral("Nein"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setGeometry(135, 60, 75, 25);
    connect(CancelBtn, &QPushButton::clicked, this, &TFDlgYesNo::reject);

    setTabOrder(OKBtn, CancelBtn);
}

bool TFDlgYesNo::Ask(const QString& question)
{
    Label1->setText(question);
    // Moving the dialog by the offset of its own centre puts the two centres together. For a
    // parent centred at (500, 400), the 222 x 94 dialog has rect().center() (110, 46), so it moves
    // to (390, 354).
    if (parentWidget()) // centred on the main window
        move(parentWidget()->geometry().center() - rect().center());
    OKBtn->setFocus();
    return exec() == ResultYes;
}

void TFDlgYesNo::reject()
{
    // QDialog routes Escape and the window's close button through reject(). Overriding it makes
    // those paths return ResultCancel instead of QDialog's own rejected code.
    done(ResultCancel);
}
