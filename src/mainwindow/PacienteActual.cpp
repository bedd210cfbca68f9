#include "mainwindow/PacienteActual.h"

#include "core/ErrorRegistro.h"
#include "core/Servicios.h"
#include "core/TextoFecha.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "ui/Mensajes.h"

#include <QAbstractButton>
#include <QApplication>

namespace mainwindow
{

namespace
{

const char *const kModulo = "APLmAPP_proAPP";

// A control's own Enabled and Visible, whatever its parents show.
bool habilitado(const QWidget *w)
{
    return !w->testAttribute(Qt::WA_Disabled);
}

QString textoBooleano(bool valor)
{
    return valor ? "True" : "False";
}

void ponerTexto(QWidget *w, const QString &texto)
{
    if (w)
        w->setProperty("text", texto);
}

void habilitar(QWidget *w, bool valor)
{
    if (w)
        w->setEnabled(valor);
}

} // namespace

PacienteActual::PacienteActual(QObject *parent) : QObject(parent) {}

PacienteActual::~PacienteActual() = default;

void PacienteActual::establecerVentana(QWidget *ventana)
{
    m_ventana = ventana;
}

QWidget *PacienteActual::control(const QString &nombre) const
{
    if (!m_ventana)
        return nullptr;
    if (m_ventana->objectName() == nombre)
        return m_ventana;
    return m_ventana->findChild<QWidget *>(nombre);
}

void PacienteActual::avisar(const QString &texto)
{
    // Not modal: a request that arrives from outside must not start a nested
    // event loop inside the handler that received it.
    ui::Mensajes::avisar(m_ventana, texto);
}

QString PacienteActual::textoSolicitudRechazada()
{
    return "Ha solicitado abrir un paciente desde Turnexa, sin embargo Clinara está agregando o "
           "cambiando información de otro paciente por lo que no puede abrir el paciente "
           "solicitado.\r\n\r\n"
           "Guarde o cancele el proceso actual e intente de nuevo abrir el paciente desde Turnexa";
}

bool PacienteActual::admiteNuevasEntradas()
{
    const data::Sesion &s = data::sesion();
    return !s.ZUVGLvPacienteNoHistoria.isEmpty() && s.ZUVGLvPermisoDocumentosClinicosCrear;
}

void PacienteActual::proAPP_proPacienteLIMPIAR()
{
    data::Sesion &s = data::sesion();
    m_textoBoton = kSinPaciente;
    ponerTexto(control("BarraMenuBuscarBTN"), m_textoBoton);
    Q_EMIT botonBuscarCambiado(m_textoBoton);
    core::moduloPacientes().fijarFormDatosProceso(0);

    s.ZUVGLvPacienteNoHistoria.clear();
    s.ZUVGLvPacienteNombre.clear();

    m_textoEncabezado.clear();
    if (QWidget *encabezado = control("ModuloPAC_PacienteNombre")) {
        ponerTexto(encabezado, QString());
        encabezado->setProperty("Tag", QString());
    }
    Q_EMIT encabezadoCambiado(QString(), QString());

    core::ModuloPacientes &modulo = core::moduloPacientes();
    modulo.proPAC_FormDatos_Limpiar();
    modulo.proPAC_FormDatos_Habilitar(true);
    modulo.proPAC_FormDatos_Cambios(false);

    habilitar(control("ModuloPAC_BRRBTN(1)"), s.ZUVGLvPermisoPacientesCrear);
    habilitar(control("ModuloPAC_BRRBTN(2)"), false);
    habilitar(control("ModuloPAC_BRRBTN(3)"), false);
    if (QWidget *guardar = control("ModuloPAC_BRRBTN_G")) {
        ponerTexto(guardar, "Guardar");
        guardar->setEnabled(false);
    }
    habilitar(control("ModuloPAC_BRRBTN_C"), false);

    s.ZUVGLvDocumentosLista.clear();

    Q_EMIT barraLimpiar();
    Q_EMIT documentoLimpiar(false);
    Q_EMIT listaLimpiar();
    Q_EMIT pacienteCambiado(QString(), QString());
}

void PacienteActual::proAPP_proPacienteABRIR(const QString &noHistoria, const QString &nombre)
{
    data::Sesion &s = data::sesion();
    // Nothing of the previous patient's list may survive; a patient without
    // history number has no documents.
    s.ZUVGLvDocumentosLista.clear();
    if (s.ZUVGLvPermisoDocumentosClinicosAcceso && !noHistoria.isEmpty())
        Q_EMIT documentosCargar(noHistoria);
    // The identity is set for every user, so that a user who may only see
    // documents still sees whose documents they are; the form itself loads
    // only for users with the patients access right.
    proAPP_proPacienteMOSTRAR(noHistoria, nombre, true);
    if (s.ZUVGLvPermisoDocumentosClinicosAcceso)
        Q_EMIT documentoLimpiar(true);
}

void PacienteActual::proAPP_proPacienteMOSTRAR(const QString &noHistoria, const QString &nombre,
                                               bool refrescarBarra)
{
    data::Sesion &s = data::sesion();
    s.ZUVGLvPacienteNoHistoria = noHistoria;
    s.ZUVGLvPacienteNombre = nombre;

    m_textoEncabezado = nombre.toUpper();
    if (QWidget *encabezado = control("ModuloPAC_PacienteNombre")) {
        ponerTexto(encabezado, m_textoEncabezado);
        encabezado->setProperty("Tag", nombre);
    }
    Q_EMIT encabezadoCambiado(m_textoEncabezado, nombre);

    m_textoBoton = core::nombrePropio(nombre);
    ponerTexto(control("BarraMenuBuscarBTN"), m_textoBoton);
    Q_EMIT botonBuscarCambiado(m_textoBoton);

    if (s.ZUVGLvPermisoPacientesAcceso)
        core::moduloPacientes().proPAC_FormDatos_Mostrar("Nombre", nombre);

    if (refrescarBarra) {
        Q_EMIT barraLimpiar();
        if (!noHistoria.isEmpty() && s.ZUVGLvPermisoDocumentosClinicosAcceso)
            Q_EMIT barraCargar(noHistoria);
    }
    // No new entry for a patient without history number.
    if (noHistoria.isEmpty())
        habilitar(control("ModuloPACBarraL_BTNagregarDoc"), false);
    Q_EMIT pacienteCambiado(noHistoria, nombre);
}

std::optional<QString> PacienteActual::historiaDe(const QString &nombre)
{
    const data::ResultadoBd r =
        data::Bd::consultar(data::sesion().ZUVGLvConexionDatos,
                            "SELECT NoHistoria FROM Pacientes WHERE Nombre = ?", {nombre});
    if (!r.ok) {
        core::proErrorRegistrar(r.error, kModulo, "proAPP_proPacienteGETnoKX", m_ventana, true);
        return std::nullopt;
    }
    if (r.vacio())
        return std::nullopt;
    return r.valor(0, "NoHistoria").toString();
}

QString PacienteActual::proAPP_proPacienteGETnoKX(const QString &nombre)
{
    return historiaDe(nombre).value_or(QString());
}

bool PacienteActual::abrirPorNombre(const QString &nombre)
{
    const std::optional<QString> historia = historiaDe(nombre);
    if (!historia)
        return false;
    proAPP_proPacienteABRIR(*historia, nombre);
    return true;
}

bool PacienteActual::atenderSolicitud(const QString &nombre)
{
    if (core::moduloPacientes().ZUVPACvFormDatosCambios()) {
        avisar(textoSolicitudRechazada());
        return false;
    }
    const bool conCursor = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (conCursor)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::optional<QString> historia = historiaDe(nombre);
    if (historia) {
        Q_EMIT moduloCambiar(1);
        proAPP_proPacienteABRIR(*historia, nombre);
    }
    if (conCursor)
        QApplication::restoreOverrideCursor();
    return historia.has_value();
}

void PacienteActual::proAPP_proMenusBLOQUEAR()
{
    habilitar(control("ModuloPAC_BRRBTN(1)"), false);
    for (const char *nombre : {"BarraMenuVer(1)", "BarraMenuBuscarBTN"}) {
        if (QWidget *w = control(nombre)) {
            w->setProperty("Tag", textoBooleano(habilitado(w)));
            w->setEnabled(false);
        }
    }
    for (int i = 1; i <= 4; ++i) {
        if (QWidget *linea = control(QString("ModuloPACBarraL_LBL(%1)").arg(i)))
            linea->hide();
    }
    if (QWidget *agregar = control("ModuloPACBarraL_BTNagregarDoc")) {
        agregar->setProperty("Tag", textoBooleano(habilitado(agregar)));
        agregar->setEnabled(false);
    }
    if (QWidget *lista = control("ModuloPACBarraL_LST")) {
        lista->setProperty("Tag", textoBooleano(!lista->isHidden()));
        lista->hide();
    }
    if (QWidget *estado = control("ModuloPACBarraL_LSTestado"))
        estado->setProperty("Tag", estado->property("text"));
}

void PacienteActual::proAPP_proMenusRESTAURAR()
{
    habilitar(control("ModuloPAC_BRRBTN(1)"), data::sesion().ZUVGLvPermisoPacientesCrear);
    // The hidden first line of the side bar is the sign of the lock.
    QWidget *primera = control("ModuloPACBarraL_LBL(1)");
    if (!primera || !primera->isHidden())
        return;
    const auto recordado = [](QWidget *w) {
        return w->property("Tag").toString().compare("True", Qt::CaseInsensitive) == 0;
    };
    for (const char *nombre :
         {"BarraMenuVer(1)", "BarraMenuBuscarBTN", "ModuloPACBarraL_BTNagregarDoc"}) {
        if (QWidget *w = control(nombre))
            w->setEnabled(recordado(w));
    }
    if (QWidget *lista = control("ModuloPACBarraL_LST"))
        lista->setVisible(recordado(lista));
    for (int i = 1; i <= 4; ++i) {
        if (QWidget *linea = control(QString("ModuloPACBarraL_LBL(%1)").arg(i)))
            linea->show();
    }
    if (QWidget *estado = control("ModuloPACBarraL_LSTestado"))
        estado->setProperty("text", estado->property("Tag"));
}

} // namespace mainwindow
