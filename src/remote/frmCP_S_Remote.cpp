#include "remote/frmCP_S_Remote.h"

#include <QFrame>
#include <QHostAddress>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <algorithm>

#include "controls/zCommand.h"
#include "foundation/interfaces/IMainWindow.h"
#include "foundation/modDatabase.h"
#include "foundation/modFonts.h"
#include "foundation/modINI.h"
#include "foundation/modMain.h"
#include "foundation/modSettings.h"
#include "foundation/Notice.h"
#include "foundation/vb.h"
#include "platform/FlatCheckBox.h"
#include "platform/FlatComboBox.h"
#include "platform/FlatEdit.h"
#include "platform/FlatLabel.h"
#include "platform/Palette.h"
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "platform/TextLimits.h"
#include "platform/WinColor.h"
#include "platform/net/HttpGet.h"
#include "remote/ApiDocument.h"
#include "remote/CommandInterface.h"
#include "remote/RemoteServer.h"

namespace {

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Whether a key may go into the PIN field: one that puts in digits only, or none (moving,
// selecting, deleting, a shortcut). Another is dropped before it goes in, so the selection it
// would have replaced stays selected for the digits that follow.
bool pinKey(const QKeyEvent* key) {
  const QString typed = key->text();
  if (typed.isEmpty() || !typed.at(0).isPrint() || (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) return true;
  return std::all_of(typed.begin(), typed.end(), isDigit);
}

// The keys of the three tabs' captions.
const char* const kTabKeys[3] = {"LOCAL NETWORK", "INTERNET", "LOG"};

constexpr qint64 kText = 14737632;

QRect tw(int left, int top, int width, int height) { return QRect(left / 15, top / 15, width / 15, height / 15); }

QString boardIni(const QString& key) {
  return modINI::ReadINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), key);
}

QString setting(const QString& handle) {
  return modDatabase::GetDBValue(QStringLiteral("TBL_SETTINGS"), QStringLiteral("DATA"),
                                 QStringLiteral("HANDLE='") + handle + QStringLiteral("'"));
}

}  // namespace

frmCP_S_Remote::frmCP_S_Remote() : QWidget(subsystem::get<IMainWindow>().ClientArea()) {
  setObjectName(QStringLiteral("frmCP_S_Remote"));
  hide();
}

int frmCP_S_Remote::ConfiguredPort() {
  const QString port = setting(QStringLiteral("REMOTE_PORT")).trimmed();
  return std::clamp(port.isEmpty() ? 1907 : static_cast<int>(vb::Val(port)), 0, 65535);
}

int frmCP_S_Remote::AddressPort() {
  // The port the server listens on; while it is off, the one it will listen on.
  return remote::server().Listening() ? remote::server().Sck.LocalPort() : ConfiguredPort();
}

QString frmCP_S_Remote::AddressOf(const QString& ip) {
  return QStringLiteral("http://") + ip + QStringLiteral(":") + QString::number(AddressPort()) + QStringLiteral("/logon.html");
}

void frmCP_S_Remote::showAddress(const QString& host) {
  shownHost_ = host;
  shownPort_ = AddressPort();
  fe_GlobalIp->setText(AddressOf(host));
  DrawUrlQr();
}

void frmCP_S_Remote::buildControls() {
  WinColor::fillBackground(this, Palette::PanelGrey);
  lTitle = new FlatLabel(QString(), this);
  lTitle->setGeometry(tw(0, 0, 9975, 375));
  lTitle->setAlignment(Qt::AlignCenter);
  lTitle->setForeColor(Palette::White);
  ai_back = zCommand::place(this, tw(0, 105, 480, 180), Palette::PanelGrey);
  ai_back->setText(QStringLiteral("<"));
  connect(ai_back, &zCommand::Click, this, [this] { ai_back_Click(); });
  for (int i = 0; i < 3; ++i) {
    zTab[i] = zCommand::place(this, tw(120, 480 + 480 * i, 2790, 375), Palette::ButtonGrey);
    zTab[i]->setText(QString::fromLatin1(kTabKeys[i]));
    connect(zTab[i], &zCommand::Click, this, [this, i] { zTab_Click(i); });
  }
  const QStringList help{modDatabase::LangTextOr("Show API Commands", QStringLiteral("Show API Commands")),
                        modDatabase::LangTextOr("Open Local Test", QStringLiteral("Open Local Test"))};
  for (int i = 0; i < 2; ++i) {
    zHelp[i] = zCommand::place(this, tw(120, i == 0 ? 5145 : 4755, 2790, 375), Palette::ButtonGrey);
    zHelp[i]->setText(help[i]);
    connect(zHelp[i], &zCommand::Click, this, [this, i] { zHelp_Click(i); });
  }
  pWork = new QWidget(this);
  pWork->setGeometry(tw(3000, 480, 5535 + 5400, 5055));
  WinColor::fillBackground(pWork, Palette::PanelGrey);
  // The log covers the fields on the LOG tab; they are hidden there, so that none keeps the
  // keyboard's focus beneath it.
  pFields = new QWidget(pWork);
  pFields->setGeometry(0, 0, pWork->width(), pWork->height());
  ShapeBorder = new QFrame(pFields);
  ShapeBorder->setGeometry(tw(0, 0, 5175, 3930));
  ShapeBorder->setStyleSheet(QStringLiteral("border: 1px solid ") + WinColor::toQColor(Palette::ButtonGrey).name() + QStringLiteral(";"));
  cb_net = new FlatComboBox(pFields);
  cb_net->setGeometry(tw(120, 120, 4950, 330));
  connect(cb_net, &QComboBox::currentIndexChanged, this, [this](int) { cb_net_Click(); });
  Image1 = new QLabel(pFields);
  Image1->setGeometry(tw(1290, 645, 2610, 2610));
  Image1->setScaledContents(false);
  Label1 = new FlatLabel(modDatabase::LangTextOr("Address", QStringLiteral("Address")), pFields);
  Label1->setGeometry(tw(120, 3240, 4950, 240));
  Label1->setForeColor(Palette::Silver);
  fe_GlobalIp = new FlatEdit(pFields);
  fe_GlobalIp->setGeometry(tw(120, 3480, 4950, 330));
  fe_GlobalIp->setAlignment(Qt::AlignCenter);
  fe_GlobalIp->setReadOnly(true);
  fe_GlobalIp->setFont(QFont(QStringLiteral("Consolas"), 11));
  fe_GlobalIp->setColors(Palette::PanelGrey, Palette::White);
  Label2 = new FlatLabel(modDatabase::LangTextOr("PIN", QStringLiteral("PIN")), pFields);
  Label2->setGeometry(tw(120, 4230, 900, 360));
  Label2->setForeColor(Palette::Silver);
  fe_PIN = new FlatEdit(pFields);
  fe_PIN->setGeometry(tw(1050, 4020, 3090, 615));
  fe_PIN->setAlignment(Qt::AlignCenter);
  TextLimits::bound(fe_PIN, 6);
  fe_PIN->setFont(QFont(QStringLiteral("Consolas"), 24));
  fe_PIN->setColors(Palette::ButtonGrey, Palette::White);
  fe_PIN->installEventFilter(this);
  connect(fe_PIN, &QLineEdit::textChanged, this, [this] { fe_PIN_Change(); });
  ai_Save = zCommand::place(pFields, tw(4200, 4140, 870, 375), Palette::TabGreen);
  ai_Save->setText(modDatabase::LangText("Save").toUpper());
  ai_Save->hide();
  connect(ai_Save, &zCommand::Click, this, [this] { ai_Save_Click(); });
  CheckRemote = new FlatCheckBox(modDatabase::LangTextOr("Disable Remote", QStringLiteral("Disable Remote")), pFields);
  CheckRemote->setGeometry(tw(1050, 4710, 3090, 300));
  CheckRemote->setForeColor(kText);
  connect(CheckRemote, &FlatCheckBox::Click, this, [this] { CheckRemote_Click(); });
  // Why the server does not listen, on every tab: in the free column under the tab buttons.
  lStatus = new FlatLabel(QString(), this);
  lStatus->setGeometry(tw(120, 1995, 2790, 1500));
  lStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lStatus->setForeColor(Palette::WarningText);
  lStatus->setWordWrap(true);
  txt_log = new QPlainTextEdit(pWork);
  txt_log->setGeometry(tw(5400, 0, 5205, 5040));
  txt_log->setReadOnly(true);
  // The log is never edited back: an undo history would keep every line ever written.
  txt_log->setUndoRedoEnabled(false);
  // One row per log line: a long line that wrapped would start a row with text a client sent.
  txt_log->setLineWrapMode(QPlainTextEdit::NoWrap);
  txt_log->setFont(QFont(QStringLiteral("Consolas"), 9));
  txt_log->setStyleSheet(QStringLiteral("QPlainTextEdit { color: ") + WinColor::toQColor(kText).name() +
                         QStringLiteral("; background: ") + WinColor::toQColor(Palette::PanelGrey).name() + QStringLiteral("; }"));
  txt_log->viewport()->installEventFilter(this);
  txt_log->hide();
}

void frmCP_S_Remote::Form_Load() {
  buildControls();
  modFonts::ApplyFormFont(this);
  for (zCommand* b : zHelp) b->setFont(QFont(font().family(), 9));
  cb_net->setFont(QFont(font().family(), 9));
  CheckRemote->setFont(QFont(font().family(), 9));
  fe_PIN->setFont(QFont(QStringLiteral("Consolas"), 24));
  fe_GlobalIp->setFont(QFont(QStringLiteral("Consolas"), 11));
  txt_log->setFont(QFont(QStringLiteral("Consolas"), 9));
  lTitle->setText(modDatabase::LangText(QStringLiteral("REMOTE CONTROL")));
  for (int i = 0; i < 3; ++i) zTab[i]->setText(modDatabase::LangText(kTabKeys[i]));
  for (zCommand* b : zTab) b->setGeometry(b->x(), b->y(), b->AutoWidth() + 20, b->height());
  for (zCommand* b : zHelp) b->setGeometry(b->x(), b->y(), b->AutoWidth() + 20, b->height());
  if (QWidget* area = parentWidget()) setGeometry(0, 0, area->width(), area->height());
  else resize(960, 420);
  publicIp_ = new platform::HttpGet(this);
  AdapterCount = platform::GetAdaptersList(AdapterList);
  FillAdapterList();
  CheckRemote->blockSignals(true);
  CheckRemote->setValue(1);
  CheckRemote->blockSignals(false);
  CheckRemote->setStyleSheet(QStringLiteral("background: %1; color: white;").arg(WinColor::toQColor(Palette::TabRed).name()));
  zTab_Click(0);
}

void frmCP_S_Remote::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (lTitle) lTitle->setGeometry(0, 0, width(), lTitle->height());
}

bool frmCP_S_Remote::eventFilter(QObject* watched, QEvent* event) {
  if (watched == fe_PIN && event->type() == QEvent::KeyPress && !pinKey(static_cast<QKeyEvent*>(event))) return true;
  if (watched == fe_PIN && event->type() == QEvent::KeyRelease) fe_PIN_KeyUp();
  if (txt_log && watched == txt_log->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    txt_log_DblClick();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void frmCP_S_Remote::FillAdapterList() {
  cb_net->blockSignals(true);
  cb_net->clear();
  for (const platform::AdapterEntry& a : AdapterList)
    if (a.IpAddress != QLatin1String("0.0.0.0")) cb_net->addItem(a.Description, a.IpAddress);
  cb_net->blockSignals(false);
  if (cb_net->count() > 0) {
    cb_net->setCurrentIndex(0);
    cb_net_Click();
  }
}

void frmCP_S_Remote::cb_net_Click() {
  if (cb_net->currentIndex() < 0) return;
  showAddress(cb_net->currentData().toString());
}

void frmCP_S_Remote::GetLocalIp() {
  cb_net->show();
  showAddress(platform::SocketServer::LocalIP());
}

void frmCP_S_Remote::GetGlobalIp() {
  cb_net->hide();
  shownHost_.clear();
  fe_GlobalIp->setText(QStringLiteral("..."));
  const QString url = setting(QStringLiteral("REMOTE_PUBLIC_IP_URL")).trimmed();
  // The answer counts only when it is an IP address; the panel goes on meanwhile.
  publicIp_->get(QUrl(url), PublicIpTimeoutMs, [this](bool ok, const QString& body, const QString&) {
    const QString text = body.trimmed();
    QHostAddress address;
    if (ok && !text.isEmpty() && text.size() <= 45 && address.setAddress(text)) {
      const QString ip = address.protocol() == QAbstractSocket::IPv6Protocol ? QStringLiteral("[") + address.toString() + QStringLiteral("]")
                                                                            : address.toString();
      shownHost_ = ip;
      shownPort_ = AddressPort();
      fe_GlobalIp->setText(AddressOf(ip));
    } else {
      fe_GlobalIp->setText(modDatabase::LangTextOr("No Internet Connection", QStringLiteral("No Internet Connection")));
    }
    if (SelectedTab == 1) DrawUrlQr();
  });
}

void frmCP_S_Remote::DrawUrlQr() {
  // Only an address gets a code: a phone has nowhere to go with "No Internet Connection" or
  // with the wait for the public address.
  if (shownHost_.isEmpty()) {
    Image1->clear();
    return;
  }
  QrMaker.xBoostEcl = true;
  QrMaker.xColor = QStringLiteral("Black");
  QrMaker.xEcl = 1;
  QrMaker.xMask = -1;
  QrMaker.xMaxVersion = 40;
  QrMaker.xMinVersion = 1;
  QrMaker.xModuleSize = 120;
  QrMaker.xSquare = true;
  if (!QrMaker.QRCodegenBarcode(fe_GlobalIp->text())) {
    Image1->clear();
    return;
  }
  const int side = std::min(Image1->width(), Image1->height());
  Image1->setPixmap(QPixmap::fromImage(QrMaker.render(side)));
}

void frmCP_S_Remote::ShowForm() {
  showPinInForce();
  const QString onOff = boardIni(QStringLiteral("RemoteOnOff"));
  const int wanted = onOff.isEmpty() ? 1 : (vb::Val(onOff) != 0 ? 1 : 0);
  // The box follows the file: no choice of the operator, so the PIN it offers is not stored by it.
  if (CheckRemote->Value() != wanted) {
    showing_ = true;
    CheckRemote->setValue(wanted);  // runs CheckRemote_Click
    showing_ = false;
  } else {
    showListenState(remote::server().Listening());
  }
  show();
}

void frmCP_S_Remote::fe_PIN_Change() { ai_Save->show(); }

void frmCP_S_Remote::fe_PIN_KeyUp() {
  // What a paste brought in besides digits goes; the caret stays after the digits before it. A
  // PIN of digits only is left as it stands, its caret and selection with it: moved to the end on
  // every key, the selection made with Shift and the arrows went, and the digits typed next were
  // added to the old PIN instead of replacing it.
  const QString text = fe_PIN->text();
  QString digits;
  int caret = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (!isDigit(text[i])) continue;
    digits += text[i];
    if (i < fe_PIN->cursorPosition()) ++caret;
  }
  if (digits == text) return;
  fe_PIN->setText(digits);
  fe_PIN->setCursorPosition(caret);
}

void frmCP_S_Remote::showPinInForce() {
  // The PIN in force is the stored one. While none is stored (none ever saved, or its line lost
  // to a damaged file) the field offers the built-in one, which lets phones in only once it is
  // saved (its save icon, or the remote switched on): the PIN every copy ships with is never in
  // force by itself, whatever the settings file holds at a start.
  const QString stored = modSettings::RemotePinInForce(boardIni(QStringLiteral("Password")));
  modMain::RemotePin = stored;
  fe_PIN->setText(stored.isEmpty() ? modSettings::BuiltInRemotePin() : stored);
  // Offered while the remote is on and lets nobody in: the save icon ends that.
  ai_Save->setVisible(stored.isEmpty() && !fe_PIN->text().isEmpty() && remoteSwitchedOn());
}

void frmCP_S_Remote::ai_Save_Click() {
  modINI::WriteINI(modINI::OpenIniPath(), QStringLiteral("BOARD"), QStringLiteral("Password"), fe_PIN->text().trimmed());
  // What the file holds now is in force, for every phone at once (an empty PIN lets nobody in).
  modMain::RemotePin = modSettings::RemotePinInForce(boardIni(QStringLiteral("Password")));
  ai_Save->setVisible(fe_PIN->text().trimmed() != modMain::RemotePin);
  showListenState(remote::server().Listening());
}

void frmCP_S_Remote::ai_back_Click() { hide(); }

void frmCP_S_Remote::showListenState(bool listening) {
  // The address and its QR code follow the server's port at once.
  if (!shownHost_.isEmpty() && shownPort_ != AddressPort()) showAddress(shownHost_);
  const bool wantOn = CheckRemote->Value() == 0;
  // White on red while the server does not listen, the panel's own text on its grey while it does.
  CheckRemote->setStyleSheet(listening ? QStringLiteral("background: %1;").arg(WinColor::toQColor(Palette::PanelGrey).name())
                                       : QStringLiteral("background: %1; color: white;").arg(WinColor::toQColor(Palette::TabRed).name()));
  if (wantOn && remote::EffectivePin().isEmpty()) {
    // Listening or not, no phone is let in: the phones are told why, and so is the operator.
    lStatus->setText(modDatabase::LangTextOr(
        "Remote No PIN", QStringLiteral("The remote control lets no phone in: no PIN is stored. Save the PIN shown, or type one and save it.")));
  } else if (wantOn && !listening) {
    lStatus->setText(modDatabase::LangText(QStringLiteral("Remote Port Busy")) + QStringLiteral(" (") +
                     QString::number(remote::server().Sck.LocalPort()) + QStringLiteral(": ") +
                     remote::server().ListenError() + QStringLiteral(")"));
  } else {
    lStatus->clear();
  }
}

bool frmCP_S_Remote::StartListening() {
  // Also without a PIN in force: the server then lets no phone in and tells each one why.
  const bool ok = remote::server().Start(static_cast<quint16>(ConfiguredPort()));
  if (ok) AddLogLine(modDatabase::LangTextOr("Log Remote Ready", QStringLiteral("Remote Control Ready...")));
  showListenState(ok);
  return ok;
}

void frmCP_S_Remote::StartAtProgramStart() {
  StartListening();
  // A remote switched on with no PIN stored lets no phone in: the operator learns why at once
  // (a PIN found damaged has been told by the start already).
  if (!modMain::RemotePin.isEmpty() || modMain::RemotePinUnread) return;
  Notice::tell(modDatabase::LangTextOr("Msg_Remote_No_Pin_At_Start",
                                       QStringLiteral("The remote control is switched on, but the settings file holds no PIN for "
                                                      "it. It lets no phone in until a PIN is saved in the remote settings.")),
               modDatabase::LangTextOr("Title_Kexora", QStringLiteral("/* kexora \u00A9 */")), Notice::Look::Warning);
}

bool frmCP_S_Remote::remoteSwitchedOn() {
  const QString onOff = boardIni(QStringLiteral("RemoteOnOff"));
  return !onOff.isEmpty() && vb::Val(onOff) == 0;
}

void frmCP_S_Remote::CheckRemote_Click() {
  const QString ini = modINI::OpenIniPath();
  modINI::WriteINI(ini, QStringLiteral("BOARD"), QStringLiteral("RemoteOnOff"), QString::number(CheckRemote->Value()));
  const QString back = boardIni(QStringLiteral("RemoteOnOff"));
  if (back.isEmpty()) {
    showListenState(false);
    return;
  }
  if (vb::Val(back) != 0) {
    remote::server().Stop();
    showListenState(false);
    AddLogLine(modDatabase::LangTextOr("Log Remote Disabled", QStringLiteral("Remote Control Disabled...")));
    return;
  }
  // Switched on by the operator: the PIN the panel shows is the one phones log on with, now and
  // after the next start. (Shown by ShowForm, the box follows the file and stores nothing.)
  if (!showing_) keepShownPin();
  StartListening();
}

void frmCP_S_Remote::keepShownPin() {
  // A PIN typed and not yet saved is saved, and so is one offered and not stored (the built-in one).
  if (!ai_Save->isHidden() || modSettings::RemotePinInForce(boardIni(QStringLiteral("Password"))).isEmpty()) ai_Save_Click();
}

void frmCP_S_Remote::zTab_Click(int Index) {
  SelectedTab = Index;
  for (zCommand* b : zTab) b->setBackColor(Palette::ButtonGrey);
  zTab[Index]->setBackColor(Palette::TabGreen);
  pFields->setVisible(Index != 2);
  if (Index == 0 || Index == 1) {
    txt_log->hide();
    if (Index == 0) GetLocalIp();
    else GetGlobalIp();
    DrawUrlQr();
  } else {
    txt_log->move(0, 0);
    txt_log->show();
    txt_log->raise();
  }
}

void frmCP_S_Remote::zHelp_Click(int Index) {
  if (Index == 0) {
    remote::WriteApiDocument();
    Shell::Open(QUrl::fromLocalFile(platform::programPath(QStringLiteral("API_Commands.txt"))));
  } else {
    // The log-on page of this PC's server, on the port it listens on or, while it is off, the
    // port it is set to.
    Shell::Open(QUrl(AddressOf(QStringLiteral("127.0.0.1"))));
  }
}

void frmCP_S_Remote::AddLogLine(const QString& line) {
  // A request may carry thousands of characters; the log shows its start, so that a thousand
  // lines of it stay small.
  QString shown = line;
  if (shown.size() > MaxLogLineLength) shown = TextLimits::cut(shown, MaxLogLineLength) + QChar(0x2026);
  // One edit, with cursors placed by position: a cursor that moves or types outside an edit lays
  // out the line it stands on, and a line once laid out keeps its glyphs (tens of bytes a
  // character) for as long as it is in the log. The lines the box shows are laid out as drawn.
  QTextDocument* document = txt_log->document();
  QTextCursor cursor(document);  // at the start: the newest line first
  cursor.beginEditBlock();
  cursor.insertText(shown + QStringLiteral("\n"));
  // The log keeps its newest lines only.
  const QTextBlock first = document->findBlockByNumber(MaxLogLines);
  if (first.isValid()) {
    QTextCursor rest(first);
    rest.setPosition(document->characterCount() - 1, QTextCursor::KeepAnchor);
    rest.removeSelectedText();
  }
  cursor.endEditBlock();
}

QString frmCP_S_Remote::LogText() const {
  QString text = txt_log->toPlainText();
  return text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

void frmCP_S_Remote::txt_log_DblClick() { txt_log->clear(); }
