// Checking and storing the entry.
#include "documents/ContenidoEntrada.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/AnfitrionCampos.h"
#include "documents/AnfitrionEditor.h"
#include "documents/AplicarPlantilla.h"
#include "documents/DisenoHoja.h"
#include "documents/EntradaGuardada.h"
#include "documents/EstadoEditor.h"
#include "documents/GeometriaImagen.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/ReglasCampos.h"
#include "documents/ReglasEventos.h"
#include "documents/VerificarEntrada.h"
#include "documents/VistaGuardada.h"
#include "structures/Campo.h"
#include "structures/LectorPlantilla.h"
#include "ui/Aspecto.h"
#include "ui/Colores.h"
#include "ui/Fuentes.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"
#include "ui/Twips.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSqlRecord>
#include <QTimer>

namespace documents
{

namespace
{

const QString kCaptionGuardar = QStringLiteral("Guardar");

const QString kAvisoNoGuardado = QStringLiteral(
    "LEA ÉSTO: ¡EL DOCUMENTO NO SE GUARDÓ!\n\nEl mensaje anterior indica que ocurrió un error y "
    "que "
    "el documento no ha sido guardado. Lo guardaremos localmente en este dispositivo, para que no "
    "pierda la información ingresada y pueda recuperarlo después. Es necesario ANTES identificar y "
    "solucionar la novedad. Para recuperar inicie sesión con su usuario actual y diríjase al menú "
    "Ver/Documentos recuperados. ");

} // namespace

bool ContenidoEntrada::proFormDatos_Verificar()
{
    QWidget *w = ventana();
    if (m_estado.ZUVDOCvFormDatosProceso != 1 && m_estado.ZUVDOCvFormDatosProceso != 2) {
        ui::Mensajes::informar(w, verificacion::kAvisoModo, ui::IconoMensaje::Exclamacion);
        return false;
    }
    bool hallado = false;
    QStringList motivos;
    for (PaginaCampos *p : std::as_const(m_paginas)) {
        if (p && verificacion::marcarCampos(*p)) {
            hallado = true;
            motivos << verificacion::motivosNumeros(*p);
        }
    }
    if (hallado)
        ui::Mensajes::informar(w, motivos.isEmpty()
                                      ? verificacion::kAvisoCampos
                                      : verificacion::kAvisoCampos + "\n\n" + motivos.join('\n'));

    const EntradaClinica e = entradaActual();
    QStringList avisos = verificacion::avisosPrescripciones(e.prescripciones);
    avisos << verificacion::avisosImagenes(e.imagenes);
    for (const QString &aviso : std::as_const(avisos))
        ui::Mensajes::informar(w, aviso);
    return !hallado && avisos.isEmpty();
}

QVector<QPair<QString, QString>> ContenidoEntrada::prescripciones() const
{
    QVector<QPair<QString, QString>> lista;
    lista.reserve(m_estado.ZUVDOCvPrescripciones.size());
    for (const PrescripcionModelo &p : m_estado.ZUVDOCvPrescripciones)
        lista.append({p.nombre, p.texto});
    return lista;
}

EntradaClinica ContenidoEntrada::entradaActual() const
{
    EntradaClinica e;
    e.noHistoria = m_estado.ZUVDOCvPacienteNoHistoria;
    e.paciente = m_estado.ZUVDOCvPacienteNombre;
    e.clasificacion = m_estado.ZUVDOCvClasificacion;
    e.fecha = data::sesion().ZUVGLvSesionFecha;
    e.hora = ui::plataforma().ahora().time();
    e.autor = m_estado.ZUVDOCvUsuarioAutor;
    const QVector<DocumentoModelo> &documentos = m_estado.ZUVDOCvDocumentos;
    for (int f = 1; f <= documentos.size(); ++f) {
        DocumentoEntrada d;
        d.estructura = documentos.at(f - 1).estructura;
        if (const PaginaCampos *p = pagina(f))
            d.columnas = columnasPagina(*p);
        e.documentos << d;
    }
    e.prescripciones = prescripciones();
    for (const ImagenModelo &i : m_estado.ZUVDOCvImagenes)
        e.imagenes << i.nombre;
    e.identidad = m_estado.identidadEntrada;
    return e;
}

void ContenidoEntrada::renombrarDocumento(int fila, const QString &titulo)
{
    if (fila < 1 || fila > m_estado.ZUVDOCvDocumentos.size())
        return;
    m_estado.ZUVDOCvDocumentos[fila - 1].titulo = titulo;
    m_c.PanelDocumentosLST->setCelda(fila, 1, titulo);
}

bool ContenidoEntrada::proFormDatos_Guardar()
{
    return guardar() == core::ResultadoGuardar::Guardado;
}

core::ResultadoGuardar ContenidoEntrada::guardar()
{
    constexpr core::ResultadoGuardar kNoGuardado = core::ResultadoGuardar::NoGuardado;
    data::Sesion &s = data::sesion();
    // Only a new entry is stored: a stored one is never written again. An
    // entry in no mode goes on to the check, which says so.
    if (m_estado.ZUVDOCvFormDatosProceso == 2)
        return kNoGuardado;
    const auto terminar = [this](core::ResultadoGuardar r = core::ResultadoGuardar::NoGuardado) {
        m_editor.ponerAvance(kCaptionGuardar);
        m_editor.relojEntrada(true);
        return r;
    };
    // Checked here as well as by the buttons: a backup copy is never written,
    // and only an account with the create right stores an entry. Nothing of
    // the entry's state changes.
    if (s.soloLectura() || !s.ZUVGLvPermisoDocumentosClinicosCrear) {
        ui::Mensajes::informar(ventana(), core::kSinPermiso, ui::IconoMensaje::Exclamacion);
        return kNoGuardado;
    }
    // A page that lacks fields of its structure would store an entry without
    // them, empty where the person never had a box to type in.
    if (m_estado.lecturaIncompleta) {
        ui::Mensajes::informar(ventana(), QString::fromUtf8(kCamposNoCargados),
                               ui::IconoMensaje::Exclamacion);
        return kNoGuardado;
    }

    m_editor.ponerAvance("verificando...");
    m_editor.relojEntrada(false);
    if (!proFormDatos_Verificar())
        return terminar();

    m_editor.ponerAvance("una última cosita...");
    const QRect area = core::areaVentana(ventana());
    core::proVentanaModalMostrar(core::VentanaDocumentosGuardar, area.x(), area.y(), area.width(),
                                 area.height());
    // Declined by the clinician: nothing happened that needs telling.
    if (!s.tomarDialogoAceptado())
        return terminar(core::ResultadoGuardar::Detenido);

    const PanelImagenes *imagenes = m_c.panelImagenes;
    GuardadoEntrada guardado(
        s.ZUVGLvConexionDatos, data::Carpetas::programa(), s.ZUVGLvCarpetaArchivo,
        [imagenes](int n, const QString &temporal, const QString &final, QString *error) {
            return imagenes->guardarArchivo(temporal, final, n, error);
        });
    guardado.alPaso([this](int n) { m_editor.ponerAvance(QString("guardando en %1...").arg(n)); });
    const ResultadoGuardado r = guardado.guardar(entradaActual());
    if (r.yaGuardada) {
        // Another window of it got there first: a second row of the same
        // entry is no keeping, and no pending copy is made of it.
        m_editor.ponerAvance(kCaptionGuardar);
        m_editor.relojEntrada(true);
        ui::Mensajes::informar(ventana(), textoYaGuardada(r.yaGuardadaEn, r.yaGuardadaNo),
                               ui::IconoMensaje::Exclamacion);
        return core::ResultadoGuardar::Detenido;
    }
    if (!r.ok) {
        fallaGuardar(r);
        return kNoGuardado;
    }

    m_noDocumentoGuardado = r.noDocumento;
    m_editor.ponerAvance("OK");
    s.pedirRefresco(10);
    core::recuperacionDocumentos().entradaGuardada(ventana());
    return core::ResultadoGuardar::Guardado;
}

// Nothing of this store is left written (the transaction was rolled back and
// its files removed) before any window shows.
void ContenidoEntrada::fallaGuardar(const ResultadoGuardado &r)
{
    m_editor.ponerAvance(kCaptionGuardar);
    m_editor.relojEntrada(true);
    // Kept as pending before any window shows: a program stopped while one
    // is up keeps what was typed since the last automatic copy.
    core::RecuperacionDocumentos &recuperacion = core::recuperacionDocumentos();
    const bool pendiente = recuperacion.proGeneral_Recuperar_Guardar(ventana(), 0);
    // A patient gone meanwhile is no failure of the program: the log keeps
    // it, and the user reads why in the program's words.
    core::proErrorRegistrar(r.error, m_campos.nombreVentana(), "proFormDatos_Guardar", ventana(),
                            !r.pacienteAusente);
    if (r.pacienteAusente)
        core::avisarRegistroAusente(
            ventana(),
            "el paciente '" + data::Texto::recortado(m_estado.ZUVDOCvPacienteNombre) + "'");
    ui::Mensajes::informar(ventana(), kAvisoNoGuardado, ui::IconoMensaje::Informacion);
    if (!pendiente)
        ui::Mensajes::informar(ventana(), core::kNoSeGuardo, ui::IconoMensaje::Critico);
}

} // namespace documents
