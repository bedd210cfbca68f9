/*
 * Carries a sign-in from the opened window to a loaded main window. iniciar() chooses the entry: a
 * backup copy, a named account or the ordinary start, and the last two need funConexionProbar() to
 * pass first. Remembered and typed sign-ins meet in funIniciarSesion(), which checks the account,
 * may force a password change and hands the held row to caminoCarga(); true tells the caller to
 * close this window. The connection string lives in the shared session, so choosing a backup
 * redirects later reads to it. ZUVLCvConexionRespaldo and m_fallido then decide what may still be
 * written or shown.
 */
#include "core/ZUVwIniciarSesion.h"

#include "core/DatosTrabajo.h"
#include "core/ErrorRegistro.h"
#include "core/InicioSesion.h"
#include "core/Lanzador.h"
#include "core/PanelConexionError.h"
#include "core/PanelCuentas.h"
#include "core/PanelRespaldo.h"
#include "core/Recordatorio.h"
#include "core/RegistroAusente.h"
#include "core/Restricciones.h"
#include "core/Servicios.h"
#include "core/ZUVwContrasena.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Conexiones.h"
#include "data/Errores.h"
#include "data/RespaldoActualizado.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "ui/Colores.h"
#include "ui/CursorEspera.h"
#include "ui/Fuentes.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QWindow>

namespace core
{

using namespace EstiloInicioSesion;
using ui::fuente;

namespace
{

// Serves both as the object name and as the window name given to proErrorRegistrar().
const char *const kVentana = "ZUVwIniciarSesion";
const char *const kPrograma = "Clinara";
const char *const kDisculpa =
    "Lo lamento, solo nos queda salir :( ... pero llama a los de Quorvanta; ellos sáben que "
    "hacer :D";

} // namespace

// construir() runs before the filter is installed because teclaPrevia() reads m_cuentas, which
// must exist when the first key arrives.
ZUVwIniciarSesion::ZUVwIniciarSesion(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kVentana);
    setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle("Inicio de sesión");
    setFont(fuente("Open Sans Light", 9.75));
    setFixedSize(ui::Twips::aPixeles(13620), ui::Twips::aPixeles(6555));

    construir();

    // Keys are seen wherever they go, panels and controls made later included;
    // eventFilter keeps those of this window.
    qApp->installEventFilter(this);
}

// The filter sits on the application object, which outlives this window, so it is taken off while
// the window is still whole.
ZUVwIniciarSesion::~ZUVwIniciarSesion()
{
    qApp->removeEventFilter(this);
}

// Labels and panels are created with this window as parent, so Qt deletes them with it. The panels
// only emit signals; the steps that follow are wired here, which keeps the order of the sign-in in
// this class.
void ZUVwIniciarSesion::construir()
{
    m_titulo = etiqueta(this, "Label1", "INICIO DE SESIÓN", kBlanco, fuente("Open Sans", 14.25));
    m_titulo->setAlignment(Qt::AlignCenter);
    m_titulo->setWordWrap(true);
    ui::Twips::colocar(m_titulo, 1950, 750, 3885, 390);

    auto *programa = etiqueta(this, "Label4", kPrograma, kBlanco, fuente("Open Sans Light", 24));
    programa->setAlignment(Qt::AlignCenter);
    ui::Twips::colocar(programa, 1875, 2790, 4035, 645);
    auto *marca =
        etiqueta(this, "Label5", "Quorvanta ZUV®", kBlanco, fuente("Open Sans Light", 14.25, true));
    marca->setAlignment(Qt::AlignCenter);
    ui::Twips::colocar(marca, 2685, 3495, 2415, 405);
    auto *palabra =
        etiqueta(this, "Label2", "quorvanta", kBlanco, fuente("Arial Black", 21.75, true));
    palabra->setAlignment(Qt::AlignCenter);
    ui::Twips::colocar(palabra, 2700, 5310, 2385, 615);
    // The year is read once, when the window is built, through the platform's clock rather than
    // the system's directly.
    auto *derechos = etiqueta(
        this, "Label7",
        QString("© %1 Quorvanta. Derechos reservados.").arg(ui::plataforma().ahora().date().year()),
        kBlanco, fuente("Open Sans Light", 11.25));
    derechos->setAlignment(Qt::AlignCenter);
    ui::Twips::colocar(derechos, 1545, 5955, 4695, 300);

    m_estado =
        etiqueta(this, "Label6", "Inicializando app...", kBlanco, fuente("Open Sans Light", 12));
    m_estado->setAlignment(Qt::AlignCenter);
    m_estado->setWordWrap(true);
    ui::Twips::colocar(m_estado, 7740, 3210, 4365, 3000);

    m_cuentas = new PanelCuentas(this);
    connect(m_cuentas, &PanelCuentas::iniciarSesion, this, &ZUVwIniciarSesion::botonIniciarSesion);
    connect(m_cuentas, &PanelCuentas::fraseSolicitada, this,
            &ZUVwIniciarSesion::proMostrarInfo_Contrasena);

    // Going on with a backup clears the failure text first, since proEstado() otherwise leaves it
    // under the next panel.
    m_conexionError = new PanelConexionError(this);
    connect(m_conexionError, &PanelConexionError::continuarConRespaldo, this, [this]() {
        proEstado(QString());
        m_conexionError->hide();
        proAccesoRespaldoMostrar();
    });

    m_respaldo = new PanelRespaldo(this);
    connect(m_respaldo, &PanelRespaldo::continuar, this,
            &ZUVwIniciarSesion::botonRespaldoContinuar);

    for (PanelInicioSesion *p :
         std::initializer_list<PanelInicioSesion *>{m_cuentas, m_conexionError, m_respaldo})
        connect(p, &PanelInicioSesion::salir, this, &QWidget::close);
}

QString ZUVwIniciarSesion::estado() const
{
    return m_estado->text();
}

void ZUVwIniciarSesion::proEstado(const QString &texto)
{
    // Painted at once: the next step blocks the thread until it ends.
    m_estado->setText(texto);
    m_estado->repaint();
    Q_EMIT estadoCambiado(texto);
}

// Shows one panel and hides the others in the same pass. With nullptr no comparison matches, so
// all three are hidden, which is how fallar() leaves only the status text.
void ZUVwIniciarSesion::mostrarPanel(PanelInicioSesion *panel)
{
    for (PanelInicioSesion *p :
         std::initializer_list<PanelInicioSesion *>{m_cuentas, m_conexionError, m_respaldo})
        p->setVisible(p == panel);
}

void ZUVwIniciarSesion::mensaje(ui::IconoMensaje icono, const QString &texto)
{
    ui::Mensajes::informar(this, texto, icono);
}

// m_fallido is set here and not cleared again in this class. The callers of a failed automatic
// sign-in read it so that they don't cover this text with the account list.
void ZUVwIniciarSesion::fallar(const QString &primeraFrase)
{
    m_fallido = true;
    mostrarPanel(nullptr);
    proEstado(primeraFrase + "\n" + kDisculpa + "\n\n[Presione ESC para salir]");
}

// ---------------------------------------------------------------- start-up road

void ZUVwIniciarSesion::abrir()
{
    // Centred on the work area; a work area smaller than the window puts its
    // top left corner at the area's.
    const QRect area = ui::plataforma().areaTrabajo(this);
    // With an area 1920 by 1040 at the origin and a window 900 by 400, the centres are (959, 519)
    // and (449, 199), so the corner goes to (510, 320). With an area 800 wide, x would be 399 -
    // 449 = -50 and qMax() raises it to the area's left edge.
    const QPoint centrada = area.center() - rect().center();
    move(qMax(area.left(), centrada.x()), qMax(area.top(), centrada.y()));
    show();

    // Both strings are set again at each opening, replacing a backup string that
    // botonRespaldoContinuar() may have left in the session. They must be in place before
    // funConexionProbar() is called with them.
    data::Sesion &s = data::sesion();
    s.ZUVGLvConexionDatos = data::Conexiones::cadenaDatos();
    s.ZUVGLvConexionReferencia = data::Conexiones::cadenaReferencia();
    proEstado("Cargando inicio de sesión...");
    proVentanaIcono(this, "IconoAPL", true);
    setWindowTitle(kPrograma);
}

void ZUVwIniciarSesion::iniciar(const QString &lineaComando)
{
    abrir();
    data::Sesion &s = data::sesion();
    // The first five characters select the entry, compared with case. The two backup codes are
    // handled before the connection test, so a copy can be opened even when the main store doesn't
    // answer.
    const QString cabeza = lineaComando.left(5);
    if (cabeza == "LC_T1" || cabeza == "LC_T3") {
        proAccesoRespaldoMostrar();
        return;
    }
    if (!funConexionProbar(s.ZUVGLvConexionDatos))
        return;
    if (cabeza == "LC_T5") {
        // "LC_T5¶ANA¶LUIS" splits into the code, the account "ANA" and the patient "LUIS". value()
        // gives an empty string for a part that isn't there, so a bare "LC_T5" ends at the account
        // list with nothing selected.
        const QStringList partes = lineaComando.split(QChar(0x00B6));
        // The names are used exactly as the diary split them.
        m_pacienteSolicitado = partes.value(2);
        proIngresoLineaComando(partes.value(1));
        return;
    }
    funProcesoIngresar();
}

// The inner block closes the test connection before any result is shown. On failure the connection
// panel takes over and the caller has only to stop.
bool ZUVwIniciarSesion::funConexionProbar(const QString &cadena)
{
    proEstado("Estableciendo conexion de datos...");
    data::ErrorBd error;
    bool ok;
    {
        // One connection, opened and closed. An SQLite file that is not a
        // database still opens, so its catalogue is read once.
        data::Conexion c(cadena);
        ok = c.abierta();
        error = c.error();
        if (ok && c.esSqlite()) {
            const data::ResultadoBd r = c.consultar("SELECT COUNT(*) FROM sqlite_master");
            ok = r.ok;
            error = r.error;
        }
    }
    if (ok) {
        // Updated only when the test succeeds, from the string that was tested. funIniciarSesion()
        // uses it to refuse a password change, and caminoCarga() to apply restrictions.
        ZUVLCvConexionRespaldo = data::Conexiones::esRespaldo(cadena);
        return true;
    }
    proEstado(
        QString("¡Oh oh! la conexión parece no estar funcinando bien, no puedo continuar.\n") +
        kDisculpa + "\n\n[Presione ESC para salir]");
    m_conexionError->mostrarError(error);
    mostrarPanel(m_conexionError);
    return false;
}

void ZUVwIniciarSesion::volverACuentas()
{
    abrir();
    if (funConexionProbar(data::sesion().ZUVGLvConexionDatos))
        proIngresoMostrarCuentas();
}

// ---------------------------------------------------------------- remembered sign-in

bool ZUVwIniciarSesion::funProcesoIngresar()
{
    // A remembered password starts the automatic sign-in; a remembered name alone only preselects
    // that account in the list. The result is true on each path, so it doesn't tell whether
    // anybody signed in.
    InicioRecordado recordado;
    if (Recordatorio::existeInicio()) {
        proEstado("Obteniendo información de inicio de sesión...");
        recordado = Recordatorio::leerInicio();
    }
    if (!recordado.contrasena.isEmpty()) {
        proEstado("Iniciando sesión de " + recordado.nombre + "...");
        if (funIniciarSesion(true, recordado.nombre, recordado.contrasena, true)) {
            close();
            return true;
        }
        // The list opens only if the attempt left the window usable: after fallar() the failure
        // text must stay, and after the third mismatch the window is already closed.
        if (!m_fallido && isVisible())
            proIngresoMostrarCuentas();
        return true;
    }
    proIngresoMostrarCuentas();
    // If the accounts couldn't be read, the panel is hidden and there is no row to select.
    if (!recordado.nombre.isEmpty() && m_cuentas->isVisible())
        m_cuentas->seleccionar(recordado.nombre, true);
    return true;
}

// "LC_T5": the account signs in at once only with this OS user's remembered
// sign-in for that same account; otherwise the account list opens with it
// selected. The named patient opens after the sign-in either way.
void ZUVwIniciarSesion::proIngresoLineaComando(const QString &cuenta)
{
    InicioRecordado recordado;
    if (!cuenta.isEmpty() && Recordatorio::existeInicio()) {
        proEstado("Obteniendo información de inicio de sesión...");
        recordado = Recordatorio::leerInicio();
    }
    // The names must match exactly. With an empty account nothing was read above, so the password
    // is empty and this branch is skipped.
    if (recordado.nombre == cuenta && !recordado.contrasena.isEmpty()) {
        proEstado("Iniciando sesión de " + cuenta + "...");
        if (funIniciarSesion(true, cuenta, recordado.contrasena, true)) {
            close();
            return;
        }
        if (m_fallido || !isVisible())
            return;
    }
    proIngresoMostrarCuentas();
    if (!cuenta.isEmpty() && m_cuentas->isVisible())
        m_cuentas->seleccionar(cuenta, false);
}

// ---------------------------------------------------------------- account list

void ZUVwIniciarSesion::proIngresoMostrarCuentas()
{
    proEstado("Cargando cuentas de acceso...");
    const InicioSesion::ListaCuentas lista =
        InicioSesion::listarCuentas(data::sesion().ZUVGLvConexionDatos);
    // On failure the status text is put up before the reporter is called, so the window already
    // explains itself while the error is being handled.
    if (!lista.ok) {
        fallar("¡Oh oh! algo al cargar las cuentas no está funcinando bien, no puedo continuar.");
        proErrorRegistrar(lista.error.numero, lista.error.descripcion, lista.error.fuente, kVentana,
                          "proIngresoMostrarCuentas", data::sesion().ZUVGLvUsuarioNombre, lista.sql,
                          this, true);
        return;
    }
    m_cuentas->mostrarCuentas(lista);
    mostrarPanel(m_cuentas);
}

void ZUVwIniciarSesion::botonIniciarSesion()
{
    // Without rows there is no account to check, except in administrator mode, which needs no row.
    // The typed password is trimmed below, so spaces around it don't count.
    if (m_cuentas->sinFilas() && ZUVLCvIngresoModo != InicioSesion::Administrador)
        return;
    if (funIniciarSesion(false, m_cuentas->cuentaElegida(), m_cuentas->clave().trimmed(),
                         m_cuentas->cuentaActiva()))
        close();
}

// ---------------------------------------------------------------- sign-in check

bool ZUVwIniciarSesion::funIniciarSesion(bool automatico, const QString &nombre,
                                         const QString &contrasena, bool activo)
{
    // The row's state as listed is only a hint: the check reads the stored one.
    Q_UNUSED(activo);
    using InicioSesion::Estado;
    // Only a typed sign-in has boxes to mark. Both gaps are worked out before returning, so a
    // missing account and a missing password are marked together.
    if (!automatico) {
        const bool faltaCuenta =
            nombre.isEmpty() && ZUVLCvIngresoModo != InicioSesion::Administrador;
        const bool faltaClave = contrasena.isEmpty();
        if (faltaCuenta || faltaClave) {
            m_cuentas->marcarFaltantes(faltaCuenta, faltaClave);
            return false;
        }
    }

    // The session's string is used, so after a backup was chosen the account is checked against
    // the copy.
    const InicioSesion::Comprobacion c = InicioSesion::comprobar(
        data::sesion().ZUVGLvConexionDatos, ZUVLCvIngresoModo, automatico, nombre, contrasena);
    bool primeraContrasena = false;
    switch (c.estado) {
    case Estado::Error:
        fallaCarga(c.error.numero, c.error.descripcion, c.error.fuente, QString());
        return false;
    case Estado::SinCuenta:
        // An account listed, renamed or deleted elsewhere since: said so, and
        // the list read again. A remembered one is simply not there.
        if (automatico)
            return false;
        // The administrator has no row name, so the built-in one is given to the message. With an
        // empty list the attempt ends without one.
        if (ZUVLCvIngresoModo == InicioSesion::Administrador)
            cuentaAusente(InicioSesion::kAdministrador);
        else if (!m_cuentas->sinCuentas())
            cuentaAusente(nombre);
        return false;
    case Estado::SinAcceso:
        // Returning false is what brings the user to the list: after an automatic attempt,
        // funProcesoIngresar() and proIngresoLineaComando() open it.
        mensaje(ui::IconoMensaje::Critico,
                "El usuario '" + nombre +
                    "' ha establecido el inicio de sesión de manera automática. Sin embargo no "
                    "tiene autorización para acceder a esta aplicación.\n\nPara continuar, el "
                    "inicio de sesión se restaurará en esta ocasión");
        return false;
    case Estado::Diferente:
        // Automatic and typed mismatches share this counter, and neither changing account nor mode
        // resets it. The third shows "3 de 3" and closes the window; the first two select the
        // password for retyping.
        ++ZUVLCvIngresoIntentos;
        mensaje(ui::IconoMensaje::Exclamacion,
                QString("La información suministrada no es correcta. El procedimiento de "
                        "autenticación ha fallado. (Intento No. %1 de 3)")
                    .arg(ZUVLCvIngresoIntentos));
        if (ZUVLCvIngresoIntentos >= 3)
            close();
        else
            m_cuentas->seleccionarClave();
        return false;
    case Estado::FijarContrasena:
    case Estado::Correcta:
        break;
    }
    // The account checked is the one changed and loaded: another workstation
    // may rename it and give its name to another account meanwhile.
    data::FilaRetenida cuenta = c.cuenta;
    // Two cases lead here: an account that must choose its first password, and one whose correct
    // password has to be renewed.
    if (c.estado == Estado::FijarContrasena || c.renovar) {
        // A backup copy is never written: the password is chosen on the
        // working store, before the copy is opened with it.
        if (ZUVLCvConexionRespaldo) {
            mensaje(ui::IconoMensaje::Exclamacion,
                    "¡Upps lo siento!, la cuenta '" + data::Texto::recortado(c.nombre) +
                        "' debe elegir su contraseña antes de abrir un respaldo de seguridad, y "
                        "en él no se puede guardar: inicia sesión primero en la base de datos de "
                        "trabajo");
            return false;
        }
        // The password it was given, already verified, cannot stay; an
        // account that never had one chooses it now.
        ZUVwContrasena dialogo(this, cuenta);
        // Only a renewal has a verified current password to fill in and lock.
        if (c.renovar)
            dialogo.fijarActual(contrasena);
        // Cancelling abandons the sign-in. When the account was gone, the list is reloaded
        // directly instead of through cuentaAusente(), which would tell the user a second time.
        if (ui::plataforma().ejecutar(dialogo) != QDialog::Accepted) {
            // Told by the dialog: the sign-in starts again.
            if (dialogo.cuentaAusente())
                proIngresoMostrarCuentas();
            return false;
        }
        // The change altered the stored row, so the one held from the check is out of date.
        // Loading must go on with the row as the dialog left it.
        cuenta = dialogo.cuenta();
        primeraContrasena = true;
    }

    m_cuentas->hide();
    // Automatic sign-ins and the other modes leave the remembered data as it was. A typed one in
    // normal mode replaces it, or deletes it when neither box is ticked.
    if (!automatico && ZUVLCvIngresoModo == InicioSesion::Normal) {
        if (!m_cuentas->recordarNombre() && !m_cuentas->recordarClave()) {
            Recordatorio::borrarInicio();
        } else {
            const QString paso = "Guardando información de inicio de sesión...";
            proEstado(paso);
            // The name typed as a first password is not worth remembering.
            const bool conClave = m_cuentas->recordarClave() && !primeraContrasena;
            // `contrasena` still holds what was typed before a forced change. Saving it would make
            // the next start try an old password, so an empty one is stored and that start can
            // only preselect the name.
            const data::Texto::Resultado r =
                Recordatorio::guardarInicio(m_cuentas->recordarNombre() ? nombre : QString(),
                                            conClave ? contrasena : QString());
            // A failed save stops the sign-in here, before the main window is created.
            if (!r.ok) {
                fallaCarga(data::Errores::kAplicacion, r.error, "Clinara", paso);
                return false;
            }
        }
    }
    return caminoCarga(cuenta, c.nombre);
}

// The message comes before the reload, so the user knows why the list changed.
void ZUVwIniciarSesion::cuentaAusente(const QString &nombre)
{
    avisarRegistroAusente(this, "la cuenta '" + data::Texto::recortado(nombre) + "'");
    proIngresoMostrarCuentas();
}

// ---------------------------------------------------------------- loading road

bool ZUVwIniciarSesion::caminoCarga(const data::FilaRetenida &cuenta, const QString &nombre)
{
    // The main window is created first but stays hidden until data and interface are ready. Until
    // it is shown, each exit with false has to dispose of it.
    InicioVentanaPrincipal &inicio = inicioVentanaPrincipal();
    QString paso = "Cargando APP...";
    proEstado(paso);
    QWidget *principal = inicio.crearVentanaPrincipal();
    // `paso` is captured by reference, so the report names the step under way at the failure and
    // not the one current when the lambda was made. deleteLater() leaves the deletion to the event
    // loop.
    auto falla = [&](const QString &descripcion) {
        if (principal)
            principal->deleteLater();
        fallaCarga(data::Errores::kAplicacion, descripcion, "Clinara", paso);
        return false;
    };
    if (!principal)
        return falla("No se pudo cargar la ventana principal.");

    paso = "Cargando datos...";
    proEstado(paso);
    switch (funBD_Datos(cuenta, this)) {
    case CargaDatos::Cargados:
        break;
    case CargaDatos::CuentaAusente:
        // A vanished account isn't a loading failure: fallaCarga() is avoided because it would set
        // m_fallido and leave only the exit, while here the user can choose another account.
        principal->deleteLater();
        cuentaAusente(nombre);
        return false;
    case CargaDatos::Fallida:
        return falla("No se pudieron cargar los datos de trabajo de la cuenta.");
    }

    // Set after the account's data is loaded and before proIniciar_Interfaz() runs.
    if (ZUVLCvConexionRespaldo) {
        paso = "Estableciendo restricciones de acceso...";
        proEstado(paso);
        proIniciar_Restricciones(true);
    }

    paso = "Cargando interface...";
    proEstado(paso);
    if (!inicio.proIniciar_Interfaz(principal))
        return falla("No se pudo preparar la interfaz de la ventana principal.");

    proEstado(QString("Ahora sí, bienvenido a ") + kPrograma + " :D");
    // Shown before the caller closes the sign-in window: by default Qt ends the application when
    // its last visible window closes. The requested patient is passed on once and then cleared, so
    // a later sign-in doesn't open it again.
    principal->show();
    inicio.ventanaPrincipalMostrada(principal, m_pacienteSolicitado);
    m_pacienteSolicitado.clear();
    return true;
}

// The step text travels in the argument where the account list and the hint pass their SQL. The
// method recorded is funIniciarSesion, even when the failure came from caminoCarga().
void ZUVwIniciarSesion::fallaCarga(int numero, const QString &descripcion, const QString &fuente,
                                   const QString &paso)
{
    fallar("¡Oh oh! algo al iniciar sesión no está funcinando bien, no puedo continuar.");
    proErrorRegistrar(numero, descripcion, fuente, kVentana, "funIniciarSesion",
                      data::sesion().ZUVGLvUsuarioNombre, paso, this, true);
}

// ---------------------------------------------------------------- password hint

void ZUVwIniciarSesion::proMostrarInfo_Contrasena(const QString &nombre)
{
    if (nombre.isEmpty()) {
        mensaje(ui::IconoMensaje::Informacion,
                "Hace falta seleccionar la información de 'Usuario'. Por favor selecciónela");
        m_cuentas->enfocarLista();
        return;
    }
    // A failed read is reported without fallar(), since the hint is optional and the list stays
    // usable.
    const InicioSesion::Frase f =
        InicioSesion::leerFrase(data::sesion().ZUVGLvConexionDatos, nombre);
    if (!f.ok) {
        proErrorRegistrar(f.error.numero, f.error.descripcion, f.error.fuente, kVentana,
                          "proMostrarInfo_Contraseña", data::sesion().ZUVGLvUsuarioNombre, f.sql,
                          this, true);
        return;
    }
    if (!f.encontrada) {
        cuentaAusente(nombre);
        return;
    }
    m_cuentas->ponerFrase(f.texto);
}

// ---------------------------------------------------------------- backup copy

void ZUVwIniciarSesion::proAccesoRespaldoMostrar()
{
    // adjustSize() gives the label the height its two lines need but may also change its width, so
    // the width set in construir() is restored to keep the text centred in the same column.
    m_titulo->setText("INICIO DE SESIÓN\nRESPALDO DE SEGURIDAD");
    m_titulo->adjustSize();
    m_titulo->setFixedWidth(ui::Twips::aPixeles(3885));
    proEstado("Obteniendo información para acceder a respaldo de seguridad...");
    if (QFileInfo::exists(Recordatorio::rutaRespaldo()))
        m_respaldo->ponerArchivo(Recordatorio::leerRespaldo());
    proEstado(QString());
    mostrarPanel(m_respaldo);
}

// The chosen file is checked and prepared before the session is touched, so an error up to that
// point leaves the panel open and the former connection in force.
void ZUVwIniciarSesion::botonRespaldoContinuar()
{
    const QString ruta = m_respaldo->archivo();
    if (ruta.isEmpty()) {
        mensaje(ui::IconoMensaje::Informacion,
                "Hace falta la información del respaldo de seguridad");
        return;
    }
    if (!QFileInfo(ruta).isFile()) {
        mensaje(ui::IconoMensaje::Informacion,
                "El nombre o la ubicación del respaldo de seguridad no es correcto");
        return;
    }
    const QString absoluta = QFileInfo(ruta).absoluteFilePath();
    // The lambda limits the life of the wait cursor to the preparation; it is gone before a
    // message can open.
    const data::RespaldoPreparado preparado = [&] {
        const ui::CursorEspera espera;
        return data::Respaldo::preparar(absoluta);
    }();
    // An empty file name is the sign of failure, and `mensaje` then carries the reason.
    if (preparado.archivo.isEmpty()) {
        mensaje(ui::IconoMensaje::Exclamacion, preparado.mensaje);
        return;
    }
    proEstado(QString());
    m_respaldo->hide();

    // The connection uses the prepared file, while the data folder is derived from the chosen one:
    // a copy in /datos gives "/datos/Respaldo ZUV/".
    data::Sesion &s = data::sesion();
    s.ZUVGLvConexionDatos = data::Conexiones::cadenaRespaldo(preparado.archivo);
    s.ZUVGLvCarpetaDatos =
        data::Carpetas::conSeparador(QFileInfo(absoluta).absolutePath()) + "Respaldo ZUV/";
    if (!funConexionProbar(s.ZUVGLvConexionDatos))
        return;
    // The path is remembered only after the connection test passed, and it is the file the user
    // chose, not the prepared one. The ordinary start then follows, so a remembered sign-in is
    // tried on the copy too.
    proEstado("Guardando información de acceso a respaldo de seguridad...");
    Recordatorio::guardarRespaldo(absoluta);
    funProcesoIngresar();
}

// ---------------------------------------------------------------- keys and dragging

bool ZUVwIniciarSesion::eventFilter(QObject *objeto, QEvent *evento)
{
    // A key the window used is not delivered further; one it left alone goes on
    // to its control and, ignored there, up to the parents, where it is looked
    // at again with the same (unused) result.
    if (evento->type() == QEvent::KeyPress && objeto->isWidgetType() &&
        static_cast<QWidget *>(objeto)->window() == this &&
        teclaPrevia(static_cast<QKeyEvent *>(evento)))
        return true;
    return QWidget::eventFilter(objeto, evento);
}

// True consumes the key, and false lets it go on to the control with the focus. The text is tested
// before the key code because the apostrophe's key differs between keyboard layouts.
bool ZUVwIniciarSesion::teclaPrevia(QKeyEvent *evento)
{
    if (evento->text() == "'")
        return true; // no apostrophe anywhere on the window
    switch (evento->key()) {
    case Qt::Key_F1: {
        const QRect r = areaVentana(this);
        proVentanaModalMostrar(VentanaAyudas, r.x(), r.y(), r.width(), r.height());
        return true;
    }
    // The mode changes only while the accounts are on screen. The keypad flag is masked out and
    // the rest must equal Ctrl alone, so Ctrl+Shift+F10 counts as plain F10.
    case Qt::Key_F10:
        if (!m_cuentas->isVisible())
            return false;
        ZUVLCvIngresoModo = m_cuentas->alternarModo(
            (evento->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier, ZUVLCvIngresoModo);
        return true;
    // Esc ends the program with code 0 through the platform instead of closing the window, and it
    // doesn't depend on m_fallido.
    case Qt::Key_Escape:
        ui::plataforma().terminar(0);
        return true;
    default:
        return false;
    }
}

void ZUVwIniciarSesion::mousePressEvent(QMouseEvent *evento)
{
    // The window has no frame to drag it by, so its bare background serves. A label passes on the
    // presses it ignores, and childAt() keeps those from starting a drag.
    m_arrastrar = evento->button() == Qt::LeftButton && !childAt(evento->position().toPoint());
    QWidget::mousePressEvent(evento);
}

void ZUVwIniciarSesion::mouseMoveEvent(QMouseEvent *evento)
{
    // The flag is cleared before the system takes over the move, so one press starts one move.
    // windowHandle() is null until the native window exists.
    if (m_arrastrar && (evento->buttons() & Qt::LeftButton) && windowHandle()) {
        m_arrastrar = false;
        windowHandle()->startSystemMove();
        return;
    }
    QWidget::mouseMoveEvent(evento);
}

void ZUVwIniciarSesion::paintEvent(QPaintEvent *)
{
    // The window's artwork: a dark ground with the brand panel on the left.
    QPainter p(this);
    // The dark ground covers everything first and the gradient is laid over the left 7440 of the
    // 13620 twips, leaving the right side for the panels. darker(150) divides the brightness by
    // 1.5, so a value of 150 ends at 100 at the bottom.
    p.fillRect(rect(), ui::vbColor(kCuentaActiva));
    QLinearGradient degradado(0, 0, 0, height());
    degradado.setColorAt(0, ui::vbColor(kVerde));
    degradado.setColorAt(1, ui::vbColor(kVerde).darker(150));
    p.fillRect(QRect(0, 0, ui::Twips::aPixeles(7440), height()), degradado);
}

} // namespace core
