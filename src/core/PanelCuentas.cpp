/*
 * Runs the account side of the login: a list of users, a password field, two remember options and
 * a password hint, with a switch between login modes. mostrarCuentas fills the list and records
 * whether an administrator exists, which alternarModo later relies on, so it has to run first. The
 * panel checks no password itself; its owner reads the choice through the getters and reacts to
 * iniciarSesion and fraseSolicitada. The current mode is not stored here either: the owner passes
 * it to alternarModo and keeps what comes back, while the panel remembers only the indicator's
 * visibility and picture.
 */
#include "core/PanelCuentas.h"

#include "ui/AjusteTexto.h"
#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Twips.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

namespace core
{

using namespace EstiloInicioSesion;
using ui::fuente;

namespace
{
// Role of a list cell that keeps its text colour as a VB number.
constexpr int kRolColor = Qt::UserRole + 1;
// Caption of the hint label at rest; eventFilter puts it back when the mouse button is released.
const char *const kFraseInicial = "Frase para recuperar contraseña...";
const char *const kAdministradorExiste = "CtaADMINexistente";
} // namespace

// Works on a copy, so the caller can compare the state before and after. Control takes precedence
// over the administrator. From Normal with the indicator off, a plain toggle with an administrator
// present gives Administrador, picture 3 and the indicator on; a second one gives Normal with the
// indicator off, the picture number staying 3.
ModoIngreso ModoIngreso::alternar(bool control, bool administradorExiste) const
{
    ModoIngreso r = *this;
    if (control) {
        r.modo = InicioSesion::Confiado;
        r.imagen = 2;
    } else if (administradorExiste) {
        r.modo = InicioSesion::Administrador;
        r.imagen = 3;
    }
    r.indicador = !indicador;
    // Switching the indicator off overrides the mode chosen above: with it on, a toggle ends in
    // Normal even when control is held.
    if (!r.indicador)
        r.modo = InicioSesion::Normal;
    return r;
}

PanelCuentas::PanelCuentas(QWidget *padre) : PanelInicioSesion(padre, "mContraseña_Frame")
{
    // Created before the list's frame so that the frame is stacked above it; the frame is inset by
    // 30 twips on each side, which leaves the border in sight.
    m_bordeLista = new BordeCampo(this, "mContraseña_Shape1", false);
    ui::Twips::colocar(m_bordeLista, 480, 420, 4335, 2595);

    auto *marco = new QFrame(this);
    marco->setObjectName("mContraseña_LSTFRM");
    ui::Iconos::manoEn(marco);
    ui::Twips::colocar(marco, 510, 450, 4275, 2535);

    m_lista = new QTableWidget(0, 1, marco);
    m_lista->setObjectName("mContraseña_Listview1");
    m_lista->setGeometry(0, 0, ui::Twips::aPixeles(4275), ui::Twips::aPixeles(2535));
    m_lista->setFont(fuente("Open Sans Light", 11.25));
    m_lista->horizontalHeader()->hide();
    m_lista->verticalHeader()->hide();
    m_lista->horizontalHeader()->setStretchLastSection(true);
    // Rows of 37 pixels leave room for the 32-pixel account icons and the line under each row.
    m_lista->verticalHeader()->setDefaultSectionSize(37);
    m_lista->setIconSize(QSize(32, 32));
    m_lista->setHorizontalHeaderItem(0, new QTableWidgetItem("Usuario"));
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    // The cell text is the account name that cuentaElegida hands out, so it must not be edited in
    // place.
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setFrameShape(QFrame::NoFrame);
    m_lista->setShowGrid(false);
    m_lista->setFocusPolicy(Qt::StrongFocus);
    m_lista->setStyleSheet(
        QString("QTableWidget { background: %1; color: %2; border: none; outline: 0;"
                " border-bottom: 1px solid %3; }"
                "QTableWidget::item { border-bottom: 1px solid %3; }"
                "QTableWidget::item:selected { background: %3; color: %4; }")
            .arg(ui::vbColor(kBlanco).name(), ui::vbColor(kTextoOscuro).name(),
                 ui::vbColor(kGrisBoton).name(), ui::vbColor(kAzul).name()));

    m_bordeClave = new BordeCampo(this, "mContraseña_Shape2", true);
    ui::Twips::colocar(m_bordeClave, 480, 3120, 4335, 555);

    m_indicador = new QLabel(this);
    m_indicador->setObjectName("mContraseña_Image1");
    m_indicador->setToolTip("Activado ingreso de Administrador");
    m_indicador->setAlignment(Qt::AlignCenter);
    ui::Twips::colocar(m_indicador, 570, 3165, 480, 480);
    // Hidden means no special mode is on; alternarModo reads this state back as the starting point
    // of the next toggle.
    m_indicador->hide();

    m_clave = new QLineEdit(this);
    m_clave->setObjectName("mContraseña_Text1");
    m_clave->setEchoMode(QLineEdit::Password);
    m_clave->setAlignment(Qt::AlignCenter);
    m_clave->setFrame(false);
    m_clave->setFont(fuente("Open Sans", 12));
    m_clave->setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: none; }")
                               .arg(ui::css(ui::paleta::kBlanco), ui::css(kAzul)));
    ui::Twips::colocar(m_clave, 1230, 3240, 2835, 345);
    connect(m_clave, &QLineEdit::returnPressed, this, &PanelCuentas::iniciarSesion);
    // eventFilter watches this field for the focus, and the hint label below for the mouse.
    m_clave->installEventFilter(this);

    m_recordarNombre = new QCheckBox("Recordar nombre de &usuario", this);
    m_recordarNombre->setObjectName("mContraseña_Check1");
    ui::Iconos::manoEn(m_recordarNombre);
    ui::Twips::colocar(m_recordarNombre, 480, 3840, 4335, 270);
    m_recordarClave = new QCheckBox("Recordar &contraseña e iniciar inmediatamente", this);
    m_recordarClave->setObjectName("mContraseña_Check2");
    ui::Iconos::manoEn(m_recordarClave);
    ui::Twips::colocar(m_recordarClave, 480, 4200, 4335, 270);
    // The designed width is a little short of the caption in the program's font.
    ui::crecerAlTexto(*m_recordarClave);
    // Remembering the password implies remembering the name; `clicked` is not
    // sent by setChecked, so neither change fires a further one.
    connect(m_recordarNombre, &QCheckBox::clicked, this, [this](bool marcado) {
        if (!marcado)
            m_recordarClave->setChecked(false);
    });
    connect(m_recordarClave, &QCheckBox::clicked, this, [this](bool marcado) {
        if (marcado)
            m_recordarNombre->setChecked(true);
    });

    m_frase =
        etiqueta(this, "mContraseña_Label1", kFraseInicial, kAzul, fuente("Open Sans Light", 9.75));
    ui::Iconos::manoEn(m_frase);
    ui::Twips::colocar(m_frase, 480, 4560);
    m_frase->installEventFilter(this);

    crearBotonSalir(0);
    auto *entrar = botonPlano(this, "mContraseña_Command1", "Iniciar sesión", kVerde, kVerde);
    ui::Twips::colocar(entrar, 1470, 5070, 3330, 600);
    connect(entrar, &QPushButton::clicked, this, &PanelCuentas::iniciarSesion);
}

void PanelCuentas::mostrarCuentas(const InicioSesion::ListaCuentas &lista)
{
    m_lista->clearContents();
    m_lista->setRowCount(0);
    m_administradorExiste = lista.administradorExiste;
    m_indicador->setProperty("tag", m_administradorExiste ? kAdministradorExiste : "");
    m_sinCuentas = lista.cuentas.isEmpty();
    // The notice row appears only when there is neither an account nor an administrator. With an
    // administrator alone the table stays at zero rows, and sinFilas is then true.
    if (lista.cuentas.isEmpty() && !lista.administradorExiste) {
        m_lista->setRowCount(1);
        m_lista->setItem(0, 0, new QTableWidgetItem("Sin usuarios para iniciar sesión"));
    }
    for (const InicioSesion::Cuenta &cuenta : lista.cuentas) {
        const int fila = m_lista->rowCount();
        m_lista->setRowCount(fila + 1);
        auto *celda = new QTableWidgetItem(cuenta.nombre);
        const int color = cuenta.activo ? kCuentaActiva : kCuentaInactiva;
        celda->setForeground(ui::vbColor(color));
        // The colour number is kept beside the brush because cuentaActiva tells an active account
        // by comparing it with kCuentaActiva.
        celda->setData(kRolColor, color);
        celda->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        celda->setIcon(QIcon(imagen32("icoCuenta")));
        m_lista->setItem(fila, 0, celda);
    }
    // Filling the list leaves no account chosen: cuentaElegida gives an empty string until a row
    // is selected by the user or by seleccionar.
    m_lista->clearSelection();
    m_lista->setCurrentItem(nullptr);
}

// Picks the first row whose text equals `nombre`, letter case included, and moves on to the
// password. Without a match it returns false and leaves selection, focus and options as they were.
// `recordada` ticks only the name option, never the password one.
bool PanelCuentas::seleccionar(const QString &nombre, bool recordada)
{
    for (int fila = 0; fila < m_lista->rowCount(); ++fila) {
        const QTableWidgetItem *celda = m_lista->item(fila, 0);
        if (celda && celda->text() == nombre) {
            m_lista->selectRow(fila);
            m_clave->setFocus();
            if (recordada)
                m_recordarNombre->setChecked(true);
            return true;
        }
    }
    return false;
}

bool PanelCuentas::sinFilas() const
{
    return m_lista->rowCount() == 0;
}

QString PanelCuentas::cuentaElegida() const
{
    // Single selection over one column yields at most one item, so the first is the chosen
    // account.
    const QList<QTableWidgetItem *> elegidas = m_lista->selectedItems();
    return elegidas.isEmpty() ? QString() : elegidas.constFirst()->text();
}

bool PanelCuentas::cuentaActiva() const
{
    const QList<QTableWidgetItem *> elegidas = m_lista->selectedItems();
    return !elegidas.isEmpty() && elegidas.constFirst()->data(kRolColor).toInt() == kCuentaActiva;
}

QString PanelCuentas::clave() const
{
    return m_clave->text();
}

bool PanelCuentas::recordarNombre() const
{
    return m_recordarNombre->isChecked();
}

bool PanelCuentas::recordarClave() const
{
    return m_recordarClave->isChecked();
}

// Each flag paints its own border; a false one leaves that border as it is and does not restore
// its colour.
void PanelCuentas::marcarFaltantes(bool cuenta, bool clave)
{
    if (cuenta)
        m_bordeLista->pintar(kBordeFalta);
    if (clave)
        m_bordeClave->pintar(kBordeFalta);
}

void PanelCuentas::seleccionarClave()
{
    m_clave->selectAll();
}

void PanelCuentas::enfocarLista()
{
    m_lista->setFocus();
}

void PanelCuentas::ponerFrase(const QString &texto)
{
    m_frase->setText(texto);
    // The label has no layout to resize it, so a longer text would be cut off without this.
    m_frase->adjustSize();
}

int PanelCuentas::alternarModo(bool control, int modo)
{
    ModoIngreso antes;
    antes.modo = modo;
    // isHidden() reports the panel's own hide and show calls; isVisible() would also be false
    // whenever a parent is not on screen.
    antes.indicador = !m_indicador->isHidden();
    // Before the first toggle the property does not exist and reads as 0, so picture 2 or 3 counts
    // as a change and gets loaded. Later toggles reload it only when the number differs.
    antes.imagen = m_indicador->property("imagen").toInt();
    const ModoIngreso ahora = antes.alternar(control, m_administradorExiste);
    if (ahora.imagen != antes.imagen) {
        m_indicador->setProperty("imagen", ahora.imagen);
        m_indicador->setPixmap(
            imagen32(ahora.imagen == 2 ? "icoModoConfianza" : "icoModoAdministrador"));
    }
    m_indicador->setVisible(ahora.indicador);
    m_clave->setFocus();
    return ahora.modo;
}

bool PanelCuentas::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == m_clave && evento->type() == QEvent::FocusIn) {
        // Queued so that it runs after the event at hand: a click that brings the focus then
        // places the cursor, which would undo a selection made right here.
        QMetaObject::invokeMethod(m_clave, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (objeto == m_frase) {
        // The hint shows only while the button is held: pressing asks the owner for it, who can
        // set it with ponerFrase, and releasing restores the caption. Without a chosen account
        // nothing is asked.
        if (evento->type() == QEvent::MouseButtonPress) {
            const QString cuenta = cuentaElegida();
            if (!cuenta.isEmpty())
                Q_EMIT fraseSolicitada(cuenta);
        } else if (evento->type() == QEvent::MouseButtonRelease) {
            ponerFrase(kFraseInicial);
        }
    }
    // The events are only observed; passing them on lets the field and the label still handle them
    // unless the base class filters them.
    return PanelInicioSesion::eventFilter(objeto, evento);
}

} // namespace core
