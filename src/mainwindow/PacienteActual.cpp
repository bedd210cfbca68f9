#include "mainwindow/PacienteActual.h"

#include "core/ErrorRegistro.h"
#include "core/PacienteGuardado.h"
#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/TextoFecha.h"
#include "data/Bd.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "mainwindow/BarraLateral.h"
#include "ui/CursorEspera.h"
#include "ui/Mensajes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>

#include <utility>

namespace mainwindow
{

namespace
{

const char *const kModuloAPP = "APLmAPP_proAPP";

void habilitar(QAbstractButton *b, bool valor)
{
    if (b)
        b->setEnabled(valor);
}

// The history number of the patient with exactly this name.
data::ResultadoBd filaPaciente(const QString &nombre)
{
    return data::Bd::consultar(data::sesion().ZUVGLvConexionDatos,
                               "SELECT NoHistoria FROM Pacientes WHERE Nombre = ?", {nombre});
}

// A control's own Enabled, whatever its parents show.
bool habilitado(const QWidget *w)
{
    return w && !w->testAttribute(Qt::WA_Disabled);
}

} // namespace

PacienteActual::PacienteActual(QObject *parent) : QObject(parent) {}

PacienteActual::~PacienteActual() = default;

void PacienteActual::establecerVentana(QWidget *ventana)
{
    m_ventana = ventana;
}

void PacienteActual::establecerControles(const ControlesPaciente &controles)
{
    m_controles = controles;
}

void PacienteActual::establecerModulo(const BotonesPaciente &botones, QLineEdit *encabezado)
{
    m_controles.botones = botones;
    if (!encabezado || encabezado == m_controles.encabezado)
        return;
    m_controles.encabezado = encabezado;
    if (!m_textoEncabezado.isNull())
        encabezado->setText(m_textoEncabezado);
}

void PacienteActual::mostrarIdentidad(const QString &textoBoton, const QString &encabezado,
                                      const QString &nombre)
{
    m_textoBoton = textoBoton;
    if (m_controles.buscar)
        m_controles.buscar->setText(m_textoBoton);
    Q_EMIT botonBuscarCambiado(m_textoBoton);
    m_textoEncabezado = encabezado;
    m_nombreEncabezado = nombre;
    if (m_controles.encabezado)
        m_controles.encabezado->setText(m_textoEncabezado);
    Q_EMIT encabezadoCambiado(m_textoEncabezado, m_nombreEncabezado);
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
    mostrarIdentidad(kSinPaciente, QString(), QString());
    core::moduloPacientes().fijarFormDatosProceso(0);

    s.ZUVGLvPacienteNoHistoria.clear();
    s.ZUVGLvPacienteNombre.clear();

    core::ModuloPacientes &modulo = core::moduloPacientes();
    modulo.proPAC_FormDatos_Limpiar();
    modulo.proPAC_FormDatos_Habilitar(true);
    modulo.proPAC_FormDatos_Cambios(false);

    const BotonesPaciente &b = m_controles.botones;
    habilitar(b.nuevo, s.ZUVGLvPermisoPacientesCrear);
    habilitar(b.eliminar, false);
    habilitar(b.imprimir, false);
    if (b.guardar) {
        b.guardar->setText("Guardar");
        b.guardar->setEnabled(false);
    }
    habilitar(b.cancelar, false);

    s.ZUVGLvDocumentosLista.clear();

    Q_EMIT barraLimpiar();
    Q_EMIT documentoLimpiar(false);
    Q_EMIT listaLimpiar();
    Q_EMIT pacienteCambiado(QString(), QString());
}

void PacienteActual::proAPP_proPacienteABRIR(const QString &noHistoria, const QString &nombre)
{
    abrir(noHistoria, nombre);
    // A request that arrived while a message of this opening was up is
    // served now that the opening is whole.
    if (!m_abriendo && !m_solicitudEnEspera.isNull())
        QTimer::singleShot(0, this, [this] {
            const QString pedido = std::exchange(m_solicitudEnEspera, QString());
            if (!pedido.isNull())
                atenderSolicitud(pedido);
        });
}

void PacienteActual::abrir(const QString &noHistoria, const QString &nombre)
{
    const QScopedValueRollback<bool> abriendo(m_abriendo, true);
    data::Sesion &s = data::sesion();
    // A request may arrive while an untouched new patient holds the menus:
    // the patient opened gets them back, or nothing would ever restore them.
    if (m_menusBloqueados)
        proAPP_proMenusRESTAURAR();
    // Nothing of the previous patient's list may survive; a patient without
    // history number has no documents.
    s.ZUVGLvDocumentosLista.clear();
    if (s.ZUVGLvPermisoDocumentosClinicosAcceso && !noHistoria.isEmpty())
        Q_EMIT documentosCargar(noHistoria);
    // The identity is set for every user, so that a user who may only see
    // documents still sees whose documents they are; the form itself loads
    // only for users with the patients access right. A patient that is no
    // longer stored leaves nobody current, and nothing more of it is loaded.
    if (!proAPP_proPacienteMOSTRAR(noHistoria, nombre))
        return;
    if (s.ZUVGLvPermisoDocumentosClinicosAcceso)
        Q_EMIT documentoLimpiar(true);
    Q_EMIT pacienteCambiado(noHistoria, nombre);
}

bool PacienteActual::proAPP_proPacienteMOSTRAR(const QString &noHistoria, const QString &nombre)
{
    data::Sesion &s = data::sesion();
    s.ZUVGLvPacienteNoHistoria = noHistoria;
    s.ZUVGLvPacienteNombre = nombre;

    mostrarIdentidad(core::nombrePropio(nombre), nombre.toUpper(), nombre);

    // The form tells, and settles, a patient that is gone; without it the
    // row is looked up here.
    if (s.ZUVGLvPermisoPacientesAcceso) {
        if (!core::moduloPacientes().proPAC_FormDatos_Mostrar("Nombre", nombre))
            return false;
    } else if (!core::pacienteGuardado(s.ZUVGLvConexionDatos, noHistoria, nombre)) {
        proAPP_proPacienteLIMPIAR();
        core::avisarRegistroAusente(m_ventana,
                                    "el paciente '" + data::Texto::recortado(nombre) + "'");
        return false;
    }

    Q_EMIT barraLimpiar();
    if (!noHistoria.isEmpty() && s.ZUVGLvPermisoDocumentosClinicosAcceso)
        Q_EMIT barraCargar(noHistoria);
    // No new entry for a patient without history number.
    if (noHistoria.isEmpty() && m_controles.barra)
        m_controles.barra->botonAgregar()->setEnabled(false);
    return true;
}

std::optional<QString> PacienteActual::historiaDe(const QString &nombre)
{
    const data::ResultadoBd r = filaPaciente(nombre);
    if (!r.ok) {
        core::proErrorRegistrar(r.error, kModuloAPP, "proAPP_proPacienteGETnoKX", m_ventana, true);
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
    // Opening another patient now would interleave with the opening under
    // way (its form, side bar and lists half of each): the last request
    // waits for it.
    if (m_abriendo) {
        m_solicitudEnEspera = nombre;
        return false;
    }
    if (core::moduloPacientes().ZUVPACvFormDatosCambios()) {
        avisar(textoSolicitudRechazada());
        return false;
    }
    const ui::CursorEspera espera;
    const data::Sesion &s = data::sesion();
    const std::optional<QString> historia = historiaDe(nombre);
    if (historia) {
        Q_EMIT moduloCambiar(1);
        proAPP_proPacienteABRIR(*historia, nombre);
    } else if (!nombre.isEmpty() && nombre == s.ZUVGLvPacienteNombre &&
               !core::pacienteGuardado(s.ZUVGLvConexionDatos, s.ZUVGLvPacienteNoHistoria, nombre)) {
        // The patient asked for is the one shown, and the store no longer has
        // it: opened again, the window finds it gone and says so.
        Q_EMIT moduloCambiar(1);
        proAPP_proPacienteABRIR(s.ZUVGLvPacienteNoHistoria, nombre);
    }
    return historia.has_value();
}

void PacienteActual::proAPP_proMenusBLOQUEAR()
{
    habilitar(m_controles.botones.nuevo, false);
    // Locked already: what it remembered stays what it gives back.
    if (m_menusBloqueados)
        return;
    m_menusBloqueados = true;
    m_verHabilitado = habilitado(m_controles.ver);
    habilitar(m_controles.ver, false);
    m_buscarHabilitado = habilitado(m_controles.buscar);
    habilitar(m_controles.buscar, false);
    if (m_controles.barra)
        m_controles.barra->bloquear();
}

void PacienteActual::proAPP_proMenusRESTAURAR()
{
    habilitar(m_controles.botones.nuevo, data::sesion().ZUVGLvPermisoPacientesCrear);
    if (!m_menusBloqueados)
        return;
    m_menusBloqueados = false;
    habilitar(m_controles.ver, m_verHabilitado);
    habilitar(m_controles.buscar, m_buscarHabilitado);
    if (m_controles.barra)
        m_controles.barra->restaurar();
}

} // namespace mainwindow
