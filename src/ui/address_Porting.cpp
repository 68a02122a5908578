#include "ui/address_Porting.h"

#include <QCloseEvent>
#include <QGridLayout>

#include "ui/Form1.h"

namespace tarnwick {

address_Porting::address_Porting(Form1 &main, QWidget *parent) : QWidget(parent, Qt::Window), main_(main) {
    setObjectName(QStringLiteral("address_Porting"));
    setWindowTitle(QStringLiteral("Import mobile phone number from EXCEL"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto line = [this](const QString &name) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(name);
        return edit;
    };
    auto label = [this](const QString &name, const QString &caption) {
        auto *l = new QLabel(caption, this);
        l->setObjectName(name);
        return l;
    };
    tExcellFile = line(QStringLiteral("tExcellFile"));
    eSelect = new QPushButton(QStringLiteral("Selec File"), this);
    eSelect->setObjectName(QStringLiteral("eSelect"));
    Label1 = new LinkLabel(QStringLiteral("Label1"), QStringLiteral("Load Sample"), this);
    tSheet = line(QStringLiteral("tSheet"));
    tCol = line(QStringLiteral("tCol"));
    tRow1 = line(QStringLiteral("tRow1"));
    tRow2 = line(QStringLiteral("tRow2"));
    cmdParse = new QPushButton(QStringLiteral("Start to import"), this);
    cmdParse->setObjectName(QStringLiteral("cmdParse"));
    lTotal = label(QStringLiteral("lTotal"), QStringLiteral("non-duplicate count"));
    lCount = label(QStringLiteral("lCount"), QStringLiteral("0"));
    lSame = label(QStringLiteral("lSame"), QStringLiteral("duplicate count"));
    lScount = label(QStringLiteral("lScount"), QStringLiteral("0"));
    Non_Repeat = new TextBox(QStringLiteral("Non_Repeat"), this);
    Non_Repeat->setText(QStringLiteral("Non duplicate mobile phones\r\n"));
    Repeat = new TextBox(QStringLiteral("Repeat"), this);
    Repeat->setText(QStringLiteral("Duplicate mobile phones\r\n"));
    for (TextBox *box : {Non_Repeat, Repeat}) {
        box->setLineWrapMode(QPlainTextEdit::NoWrap);
        box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    Command1 = new QPushButton(QStringLiteral("Replace"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Append"), this);
    Command2->setObjectName(QStringLiteral("Command2"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(tExcellFile, 0, 0, 1, 4);
    grid->addWidget(eSelect, 0, 4);
    grid->addWidget(Label1, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral("Spreadsheet name"), this), 1, 0);
    grid->addWidget(tSheet, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Column name"), this), 1, 2);
    grid->addWidget(tCol, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("From row #"), this), 2, 0);
    grid->addWidget(tRow1, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), this), 2, 2);
    grid->addWidget(tRow2, 2, 3);
    grid->addWidget(cmdParse, 2, 4, 1, 2);
    grid->addWidget(lTotal, 3, 0);
    grid->addWidget(lCount, 3, 1);
    grid->addWidget(lSame, 3, 2);
    grid->addWidget(lScount, 3, 3);
    grid->addWidget(Non_Repeat, 4, 0, 1, 3);
    grid->addWidget(Repeat, 4, 3, 1, 3);
    grid->addWidget(Command1, 5, 4);
    grid->addWidget(Command2, 5, 5);
    resize(640, 480);
}

address_Porting::~address_Porting() { main_.addressPortingClosed(); }

void address_Porting::Form_Load() { CenterForm(this); }

void address_Porting::closeEvent(QCloseEvent *event) { event->accept(); }

}  // namespace tarnwick
