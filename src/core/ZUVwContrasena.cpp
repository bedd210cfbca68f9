/*
 * Changes an account's password, with the rules kept apart from the dialog. CambioContrasena
 * checks the four texts (current, new, repeated, reminder phrase), compares them with the stored
 * row and writes the change in a transaction. ZUVwContrasena gathers the texts, calls cambiar and
 * turns its result into border colours, messages and closing or staying open. Details of a failure
 * stay in the CambioContrasena object until the next call to cambiar, so the dialog reads them
 * right after it.
 */
#include "core/ZUVwContrasena.h"

#include "core/ErrorRegistro.h"
#include "core/EtiquetaTwips.h"
#include "core/FinSesion.h"
#include "core/Lanzador.h"
#include "core/RegistroAusente.h"
#include "core/TextoFecha.h"
#include "core/Textos.h"
#include "data/Clave.h"
#include "data/CuentaRetenida.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"

#include "ui/BotonPlano.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Twips.h"

#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTimer>

namespace core
{

namespace
{

// Read together from the account's row; the list is also quoted in the error detail when that row
// is gone.
const char *const kColumnasLeer = "Nombre, Contraseña";
// The columns a change writes, over the account's row as read.
const char *const kSqlCambiar = "Contraseña = ?, Frase = ?, Activo = ?";

// Builds an error for failures the database does not report itself, such as a missing row or an
// empty hash. Callers tell them apart by numero, since the description is the same for all.
data::ErrorBd errorAplicacion(int numero, const QString &detalle)
{
    data::ErrorBd e;
    e.numero = numero;
    e.descripcion = "Error definido por la aplicación o por el objeto";
    e.fuente = "Clinara";
    e.detalle = detalle;
    return e;
}

} // namespace

CambioContrasena::CambioContrasena(const QString &usuario, const QString &cadena, bool obligado)
    : m_usuario(usuario), m_cadena(cadena), m_obligado(obligado)
{
}

// Chooses the row to work on, most specific first: the one handed over by retener, then the
// session's own row if the user is the signed-in one, and last a row identified by name alone.
data::FilaRetenida CambioContrasena::retenida() const
{
    if (m_cuenta)
        return *m_cuenta;
    if (data::sesion().ZUVGLvUsuarioNombre == m_usuario)
        return data::cuentaSesion();
    return data::FilaRetenida(QStringLiteral("Usuarios")).con(QStringLiteral("Nombre"), m_usuario);
}

// Runs from the cheapest check to the write and returns at the first stage that fails. Nothing is
// written before the transaction near the end, so every earlier return leaves the account as it
// was.
CambioContrasena::Resultado CambioContrasena::cambiar(const std::array<QString, 4> &campos)
{
    // Clears what the previous attempt left, so marks and errors describe this call alone.
    // m_requerido is not reset: a field that has become required stays so.
    m_error = {};
    m_fueraDeRegla = false;
    m_fallo = data::ErrorBd();
    if (m_usuario == QLatin1String("Administrador"))
        return Resultado::Administrador;

    // A required field holding nothing but spaces counts as empty. All fields are checked before
    // returning, so the user sees every wrong one at once.
    for (size_t i = 0; i < 4; ++i) {
        if (m_requerido[i] && campos[i].trimmed().isEmpty())
            m_error[i] = true;
    }
    // The new password is checked whether or not it is marked as required. fueraDeRegla is set
    // only when something was typed, so that a blank field gets its mark without the text of the
    // rule.
    if (!data::Clave::largoValido(campos[1])) {
        m_error[1] = true;
        m_fueraDeRegla = !campos[1].trimmed().isEmpty();
    }
    // Compared exactly as typed, without trimming: "clave1 " does not repeat "clave1".
    if (campos[2] != campos[1])
        m_error[2] = true;
    if (m_error[0] || m_error[1] || m_error[2] || m_error[3])
        return Resultado::CamposConError;

    // The password is read from, and written over, the account's row as it
    // was read: one renamed elsewhere and another given its name is gone,
    // whatever that other's password.
    data::Sesion &s = data::sesion();
    // True when the change concerns the signed-in user and the session already holds that user's
    // row, which must then be refreshed along with the write. A row given through retener is
    // updated on its own at the end.
    const bool propia = !m_cuenta && s.ZUVGLvUsuarioNombre == m_usuario && !s.cuentaLeida.isEmpty();
    const data::FilaRetenida cuenta = retenida();
    data::Conexion c(m_cadena);
    if (!c.abierta()) {
        m_fallo = c.error();
        return Resultado::Falla;
    }
    const data::ResultadoBd leida = cuenta.leer(c, kColumnasLeer);
    if (!leida.ok) {
        m_fallo = leida.error;
        return Resultado::Falla;
    }
    if (leida.vacio()) {
        m_fallo = errorAplicacion(data::Errores::kSinRegistroActual,
                                  QStringLiteral("SELECT %1 FROM Usuarios WHERE ...")
                                      .arg(QString::fromUtf8(kColumnasLeer)));
        return Resultado::Falla;
    }
    // A password never set compares with anything: this is how an account
    // without one gets its first.
    const QVariant guardada = leida.valor(0, "Contraseña");
    // There are three cases: a null password accepts any text, an empty one accepts only an empty
    // text, and a stored hash is left to Clave::verificar, where any result but Falla counts as a
    // match.
    const bool coincide =
        guardada.isNull() ||
        (guardada.toString().isEmpty() ? campos[0].isEmpty()
                                       : data::Clave::verificar(guardada.toString(), campos[0]) !=
                                             data::Clave::Verificacion::Falla);
    if (!coincide) {
        // From now on the current password is required: if it is left blank on the next attempt,
        // the field check stops it before the database is opened.
        m_requerido[0] = true;
        m_error[0] = true;
        return Resultado::ActualIncorrecta;
    }
    // Whoever set the password, or knows the name an account without one
    // signs in with, must not keep knowing it.
    if (m_obligado) {
        // Without a stored password the new one is compared with the user name, ignoring case and
        // outer spaces, so user "Ana" cannot choose " ANA". Otherwise the new text is verified
        // against the stored hash, because the old password is not available as text.
        const bool igual = guardada.isNull() || guardada.toString().isEmpty()
                               ? campos[1].trimmed().toUpper() == m_usuario.trimmed().toUpper()
                               : data::Clave::verificar(guardada.toString(), campos[1]) !=
                                     data::Clave::Verificacion::Falla;
        if (igual) {
            // Both fields are marked, since at this point they hold the same text.
            m_error[1] = true;
            m_error[2] = true;
            return Resultado::IgualALaActual;
        }
    }

    const QString hash = data::Clave::hash(campos[1]);
    // An empty hash means hashing failed. Stopping here keeps an empty password from being stored
    // in the account.
    if (hash.isEmpty()) {
        m_fallo =
            errorAplicacion(data::Errores::kAplicacion, QStringLiteral("Usuarios: ") + kSqlCambiar);
        return Resultado::Falla;
    }
    const QString frase = campos[3].trimmed();
    // A blank phrase is bound as a null string, which stores NULL and removes an earlier phrase.
    const QVariant fraseGuardada =
        frase.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(nombrePropio(frase));
    // Written over the password just checked, or not at all: one changed
    // meanwhile elsewhere is no longer the one the current password was
    // compared with.
    data::FilaRetenida fila =
        data::FilaRetenida(cuenta).con(QStringLiteral("Contraseña"), guardada);
    QSqlRecord escrita;
    // Remembers whether a transaction was started, because the failure path below may only undo
    // one that exists.
    const bool ok = c.iniciarTransaccion();
    // The values follow the order of the markers in kSqlCambiar: hash, phrase, active. Each change
    // therefore also marks the account as active.
    data::ResultadoBd cambio = ok ? fila.actualizar(c, kSqlCambiar, {hash, fraseGuardada, true})
                                  : data::ResultadoBd{false, {}, -1, {}, c.error()};
    // The session holds its own row as now stored.
    if (cambio.ok && propia) {
        // Read back before the commit, so that a row that cannot be read again turns the whole
        // change into a failure and the write is undone.
        const data::ResultadoBd r = data::releerCuentaSesion(c, m_usuario);
        if (r.ok && !r.vacio())
            escrita = r.filas.first();
        else
            cambio = r.ok ? data::ResultadoBd{false,
                                              {},
                                              -1,
                                              {},
                                              errorAplicacion(data::Errores::kSinRegistroActual,
                                                              QStringLiteral("Usuarios"))}
                          : r;
    }
    // A failed commit is turned into a failed change, so it takes the same path as a failed write.
    if (cambio.ok && !c.confirmar())
        cambio = data::ResultadoBd{false, {}, -1, {}, c.error()};
    if (!cambio.ok) {
        if (ok)
            c.deshacer();
        m_fallo = cambio.error;
        return Resultado::Falla;
    }
    // The copies in memory change only after the commit; a rolled back write leaves the session's
    // row and the held one as they were.
    if (propia)
        s.cuentaLeida = escrita;
    if (m_cuenta)
        m_cuenta = fila.escrita(QStringLiteral("Contraseña"), hash)
                       .escrita(QStringLiteral("Frase"), fraseGuardada)
                       .escrita(QStringLiteral("Activo"), true);
    return Resultado::Cambiada;
}

// Gives an empty text for CamposConError and Falla, which the dialog reports in other ways:
// coloured borders and the length rule for the first, the error's own data for the second.
QString CambioContrasena::mensaje(Resultado r)
{
    switch (r) {
    case Resultado::Administrador:
        return "¡No puede ser! la información de 'Administrador' no se puede modificar";
    case Resultado::ActualIncorrecta:
        return "¡Oh oh! la contraseña actual no es la actual, inténtalo de nuevo";
    case Resultado::Cambiada:
        return "La contraseña ha sido cambiada en completo éxito";
    case Resultado::IgualALaActual:
        return "¡Oh oh! la contraseña nueva debe ser distinta de la que tenías, inténtalo de nuevo";
    default:
        return QString();
    }
}

// Cambiada takes its information icon from the default branch.
ui::IconoMensaje CambioContrasena::icono(Resultado r)
{
    switch (r) {
    case Resultado::Administrador:
        return ui::IconoMensaje::Critico;
    case Resultado::ActualIncorrecta:
    case Resultado::IgualALaActual:
        return ui::IconoMensaje::Exclamacion;
    default:
        return ui::IconoMensaje::Informacion;
    }
}

// A null user name means the signed-in user, while an empty one that is not null is used as given.
// m_cambio is built from m_usuario, so the class must declare m_usuario first. With primera the
// new password must also differ from the old one, or from the user name if there was none.
ZUVwContrasena::ZUVwContrasena(QWidget *padre, const QString &usuario, bool primera)
    : VentanaSecundaria(padre),
      m_usuario(usuario.isNull() ? data::sesion().ZUVGLvUsuarioNombre : usuario),
      m_cambio(m_usuario, data::sesion().ZUVGLvConexionDatos, primera)
{
    setObjectName("ZUVwContraseña");
    setTitulo("Contraseña");
    setWindowTitle("Cambiar contraseña");
    setMantenerMarco(true);
    setDescartarApostrofo(true);
    setFont(ui::fuente("Open Sans Light", 9.75));
    pintarDialogo(this);
    barraTitulo()->setAnchoCerrar(990);
    botonCerrar()->setColorFondoEncima(ui::vbColor(ui::paleta::kRojoCierreOscuro));

    // Layout of one field, in twips. A largo of 0 sets no limit, and only the phrase has one.
    struct Campo {
        const char *titulo;
        int tituloArriba, bordeArriba, textoArriba, textoAncho, largo;
    };
    const Campo campos[4] = {
        // Passwords have no length limit: a longer one is refused whole, never cut to fit.
        {"&CONTRASEÑA ACTUAL", 960, 1200, 1380, 3990, 0},
        {"CONTRASEÑA &NUEVA", 2010, 2250, 2430, 3930, 0},
        {"&REPETIR CONTRASEÑA NUEVA", 3030, 3270, 3450, 3930, 0},
        {"FRASE PARA RECORDARLA", 4080, 4320, 4470, 3960, 50},
    };
    const QFont fuenteTitulo = ui::fuente("Open Sans Semibold", 8.25, true);
    for (int i = 0; i < 4; ++i) {
        const Campo &c = campos[i];
        // Object names count from 1 while the arrays count from 0: m_textos[0] is "ItemText(1)".
        // pintarBorde and colorBorde also count from 1.
        const QString indice = QString("(%1)").arg(i + 1);
        const QColor colorTitulo = i == 3 ? ui::vbColor(ui::paleta::kGrisAzulado)
                                          : ui::vbColor(ui::paleta::kPizarraTitulo);
        m_titulos[size_t(i)] = etiquetaTwips(this, "ItemTitulo" + indice, c.titulo, 390,
                                             c.tituloArriba, fuenteTitulo, colorTitulo);

        auto *borde = new QFrame(this);
        borde->setObjectName("ItemBorde" + indice);
        ui::Twips::colocar(borde, 390, c.bordeArriba, 4200, 600);
        // Stored before pintarBorde is called, which finds the frame through this array. The frame
        // is created before its line edit, so the edit lies on top of it.
        m_bordes[size_t(i)] = borde;
        pintarBorde(i + 1, colorNormal());

        auto *texto = new QLineEdit(this);
        texto->setObjectName("ItemText" + indice);
        ui::Twips::colocar(texto, 510, c.textoArriba, c.textoAncho, 345);
        if (c.largo > 0)
            texto->setMaxLength(c.largo);
        texto->setFrame(false);
        texto->setStyleSheet(
            QString("QLineEdit { background: %1; color: %2; border: none; }")
                .arg(ui::css(ui::paleta::kBlanco), ui::css(ui::paleta::kGrisPizarra)));
        if (i < 3)
            texto->setEchoMode(QLineEdit::Password);
        else
            texto->setFont(ui::fuente("Open Sans", 11.25));
        // Pasted text loses its apostrophes too.
        connect(texto, &QLineEdit::textChanged, texto, [texto](const QString &t) {
            // setText emits textChanged again, but the second text has no apostrophe left and the
            // recursion ends there: "a'b'c" becomes "abc" in one step.
            if (t.contains('\''))
                texto->setText(QString(t).remove('\''));
        });
        m_textos[size_t(i)] = texto;
        // The letters marked with & in the titles move the focus to a field only through this
        // buddy link.
        m_titulos[size_t(i)]->setBuddy(texto);
    }

    auto *aceptar = new ui::BotonPlano("Cambiar contraseña", this);
    aceptar->setObjectName("BotonAceptar");
    ui::Twips::colocar(aceptar, 390, 5295, 4200, 600);
    aceptar->setFont(ui::fuente("Open Sans Extrabold", 12, true));
    const QColor verde = ui::vbColor(ui::paleta::kVerdeGuardar);
    aceptar->setColores(verde, verde, ui::vbColor(ui::paleta::kBlanco),
                        ui::vbColor(ui::paleta::kBlanco));
    ui::Iconos::manoEn(aceptar);
    aceptar->setAutoDefault(false);
    aceptar->setDefault(true); // Enter accepts, as the button does
    connect(aceptar, &QPushButton::clicked, this, &ZUVwContrasena::aceptar);

    // The pairs are chained in order, each starting where the previous one ended; Qt builds the
    // wrong sequence if they are shuffled.
    setTabOrder(m_textos[0], m_textos[1]);
    setTabOrder(m_textos[1], m_textos[2]);
    setTabOrder(m_textos[2], m_textos[3]);
    setTabOrder(m_textos[3], aceptar);
    setTabOrder(aceptar, botonCerrar());

    // An account that never had a password is not asked for one.
    if (primera) {
        m_textos[0]->setEnabled(false);
        m_titulos[0]->setEnabled(false);
        m_textos[1]->setFocus();
    }
    setTamanoTwips(4980, 6330);
}

ZUVwContrasena::ZUVwContrasena(QWidget *padre, const data::FilaRetenida &cuentaComprobada)
    : ZUVwContrasena(padre, cuentaComprobada.valor(QStringLiteral("Nombre")).toString(), true)
{
    // Runs after the other constructor has finished. From here the change works on the very row
    // that was checked, not on whichever row has that name now.
    m_cambio.retener(cuentaComprobada);
}

// Without a held row this gives a bare reference to the table, with no condition on any account.
data::FilaRetenida ZUVwContrasena::cuenta() const
{
    return m_cambio.cuenta().value_or(data::FilaRetenida(QStringLiteral("Usuarios")));
}

void ZUVwContrasena::registrar()
{
    instalarVentana(VentanaContrasena, [](QWidget *padre) { return new ZUVwContrasena(padre); });
}

// Fills in a current password that is already known and locks the field. A disabled line edit
// still returns its text, so aceptar passes it on as usual.
void ZUVwContrasena::fijarActual(const QString &actual)
{
    m_textos[0]->setText(actual);
    m_textos[0]->setEnabled(false);
    m_titulos[0]->setEnabled(false);
    m_textos[1]->setFocus();
}

void ZUVwContrasena::mostrarMensaje(ui::IconoMensaje icono, const QString &texto)
{
    ui::Mensajes::informar(this, texto, icono);
}

// Reads back the property pintarBorde stores next to the style sheet. i must be from 1 to 4, as
// nothing here checks it.
QColor ZUVwContrasena::colorBorde(int i) const
{
    return m_bordes[size_t(i - 1)]->property("colorBorde").value<QColor>();
}

void ZUVwContrasena::pintarBorde(int i, const QColor &color)
{
    QFrame *borde = m_bordes[size_t(i - 1)];
    borde->setProperty("colorBorde", color);
    borde->setStyleSheet(QString("QFrame { background: %1; border: 1px solid %2; }")
                             .arg(ui::css(ui::paleta::kBlanco), color.name()));
}

bool ZUVwContrasena::eventFilter(QObject *objeto, QEvent *evento)
{
    for (int i = 0; i < 4; ++i) {
        if (objeto != m_textos[size_t(i)])
            continue;
        if (evento->type() == QEvent::FocusIn) {
            pintarBorde(i + 1, colorFoco());
            // Delayed until the event loop runs again: a mouse click places the cursor after the
            // focus event and would clear a selection made right now. The line edit is the timer's
            // context, so nothing runs if it is destroyed first.
            QTimer::singleShot(0, m_textos[size_t(i)], &QLineEdit::selectAll);
        } else if (evento->type() == QEvent::FocusOut) {
            pintarBorde(i + 1, colorNormal());
        }
    }
    return VentanaSecundaria::eventFilter(objeto, evento);
}

void ZUVwContrasena::aceptar()
{
    const std::array<QString, 4> campos = {m_textos[0]->text(), m_textos[1]->text(),
                                           m_textos[2]->text(), m_textos[3]->text()};
    const CambioContrasena::Resultado r = m_cambio.cambiar(campos);
    // Only wrong fields are painted; the others keep their colour. An error colour lasts until its
    // field gains or loses the focus, when eventFilter paints over it.
    for (int i = 0; i < 4; ++i) {
        if (m_cambio.conError(i))
            pintarBorde(i + 1, colorError());
    }
    switch (r) {
    case CambioContrasena::Resultado::CamposConError:
        // The fields are masked: a length the rule refuses is told in its words.
        if (m_cambio.fueraDeRegla())
            mostrarMensaje(ui::IconoMensaje::Exclamacion, QString::fromUtf8(kReglaContrasena));
        return;
    case CambioContrasena::Resultado::Falla: {
        const data::ErrorBd &e = m_cambio.error();
        // The account's row gone or changed meanwhile: nothing written, and
        // the dialog closes. The account a sign-in checked is gone for that
        // sign-in, which starts again; the signed-in one's session ends.
        if (e.numero == data::Errores::kSinRegistroActual) {
            // A held row means the dialog came from a sign-in check, where no session has to be
            // ended. m_ausente records that this is why the dialog was rejected.
            if (m_cambio.cuenta()) {
                avisarRegistroAusente(this,
                                      "la cuenta '" + data::Texto::recortado(m_usuario) + "'");
                m_ausente = true;
            } else {
                terminarSesionCuentaAusente(this);
            }
            reject();
            return;
        }
        // Any other failure is passed on with its data and the dialog stays open, so the same
        // texts can be tried again.
        proErrorRegistrar(e.numero, e.descripcion, e.fuente, "ZUVwContraseña", "BotonAceptar",
                          m_usuario, e.detalle, this, true);
        return;
    }
    case CambioContrasena::Resultado::Cambiada:
        mostrarMensaje(CambioContrasena::icono(r), CambioContrasena::mensaje(r));
        // The dialog is accepted only after a committed change, once the message has been shown.
        accept();
        return;
    case CambioContrasena::Resultado::ActualIncorrecta:
        // A password set meanwhile must be typed, even on the first-password road.
        m_titulos[0]->setEnabled(true);
        m_textos[0]->setEnabled(true);
        mostrarMensaje(CambioContrasena::icono(r), CambioContrasena::mensaje(r));
        return;
    case CambioContrasena::Resultado::Administrador:
    case CambioContrasena::Resultado::IgualALaActual:
        mostrarMensaje(CambioContrasena::icono(r), CambioContrasena::mensaje(r));
        return;
    }
}

} // namespace core
