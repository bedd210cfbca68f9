// The record-entry window's check and store of an entry.
#include "editor/APLwDocumentos.h"

#include "core/ErrorRegistro.h"
#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Sesion.h"
#include "documents/GuardarEntrada.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/VerificarEntrada.h"
#include "ui/BotonPlano.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace editor
{

using namespace documents;

namespace
{

// The button's resting caption, put back whenever a store is given up or fails.
const QString kCaptionGuardar = QStringLiteral("Guardar");

const QString kAvisoNoGuardado = QStringLiteral(
    "LEA ÉSTO: ¡EL DOCUMENTO NO SE GUARDÓ!\n\nEl mensaje anterior indica que ocurrió un error y "
    "que "
    "el documento no ha sido guardado. Lo guardaremos localmente en este dispositivo, para que no "
    "pierda la información ingresada y pueda recuperarlo después. Es necesario ANTES identificar y "
    "solucionar la novedad. Para recuperar inicie sesión con su usuario actual y diríjase al menú "
    "Ver/Documentos recuperados. ");
// Where no recovery copy is made, the message says what really happens.
const QString kAvisoNoGuardadoSinCopia = QStringLiteral(
    "LEA ÉSTO: ¡EL DOCUMENTO NO SE GUARDÓ!\n\nEl mensaje anterior indica que ocurrió un error y "
    "que el documento no ha sido guardado. La información ingresada sigue abierta en esta ventana "
    "y no se ha guardado en ninguna parte: no cierre la ventana, identifique y solucione la "
    "novedad y vuelva a guardar.");

} // namespace

// The caption goes to the button and out as a signal, so whoever listens shows the same progress.
// Setting the button's text directly would leave the listeners behind.
void APLwDocumentos::ponerAvance(const QString &caption)
{
    BotonGuardar->setText(caption);
    Q_EMIT avanceGuardar(caption);
}

// Returns true only if the entry has a mode, no field was marked and neither prescriptions nor
// images gave a notice. It shows its own messages, so the caller has nothing more to say.
bool APLwDocumentos::proFormDatos_Verificar()
{
    if (ZUVDOCvFormDatosProceso != 1 && ZUVDOCvFormDatosProceso != 2) {
        ui::Mensajes::informar(this, verificacion::kAvisoModo, ui::IconoMensaje::Exclamacion);
        return false;
    }
    bool hallado = false;
    // The loop does not stop at the first bad page: all pages get their fields marked and one
    // message covers them. Null entries are pages with nothing to check.
    for (PaginaCampos *p : std::as_const(m_paginas))
        if (p && verificacion::marcarCampos(*p))
            hallado = true;
    if (hallado)
        ui::Mensajes::informar(this, verificacion::kAvisoCampos);

    const EntradaClinica e = entradaActual();
    QStringList avisos = verificacion::avisosPrescripciones(e.prescripciones);
    avisos << verificacion::avisosImagenes(e.imagenes);
    for (const QString &aviso : std::as_const(avisos))
        ui::Mensajes::informar(this, aviso);
    return !hallado && avisos.isEmpty();
}

// Gathers the entry from what the widgets hold at this moment. Each call takes the time anew, so
// the copy made for checking and the one made for storing can differ in their hour.
EntradaClinica APLwDocumentos::entradaActual() const
{
    EntradaClinica e;
    e.noHistoria = ZUVDOCvPacienteNoHistoria;
    e.clasificacion = ItemListTXT1->text();
    e.fecha = data::sesion().ZUVGLvSesionFecha;
    e.hora = ui::plataforma().ahora().time();
    e.autor = ZUVDOCvUsuarioAutor;
    // A row without a page still yields a document, with its structure and no columns, so the
    // documents keep the number and order of the rows.
    for (int f = 1; f <= PanelDocumentosLST->filas(); ++f) {
        DocumentoEntrada d;
        d.estructura = PanelDocumentosLST->celda(f, 2);
        if (const PaginaCampos *p = pagina(f))
            d.columnas = columnasPagina(*p);
        e.documentos << d;
    }
    const ui::Rejilla *lista = panelPrescripciones->PanelPrescripcionesLST;
    for (int f = 1; f <= lista->filas(); ++f)
        e.prescripciones.append({lista->celda(f, 1), lista->celda(f, 2)});
    // The thumbnail's tool tip is what goes into the entry, so changing that text for display
    // would change the stored data.
    for (int n = 1; n <= panelImagenes->ZUVDOCvImagenesCant; ++n)
        if (const MiniaturaImagen *m = panelImagenes->miniatura(n))
            e.imagenes << m->toolTip();
    return e;
}

// Goes through mode, rights, field check, confirmation and store in that order, and returns true
// only once the entry is stored. Nothing is written before the user has confirmed.
bool APLwDocumentos::proFormDatos_Guardar()
{
    data::Sesion &s = data::sesion();
    // Only a new entry is stored: a stored one is never written again. An
    // entry in no mode goes on to the check, which says so.
    if (ZUVDOCvFormDatosProceso == 2)
        return false;
    // The way out for a store given up before writing: it undoes the caption and the stopped
    // timer, and its false is returned directly.
    const auto terminar = [this] {
        ponerAvance(kCaptionGuardar);
        PanelResumenTiempo->start();
        return false;
    };
    // Checked here as well as by the buttons: a backup copy is never written,
    // and only an account with the create right stores an entry. Nothing of
    // the entry's state changes.
    if (s.soloLectura() || !s.ZUVGLvPermisoDocumentosClinicosCrear) {
        ui::Mensajes::informar(this, core::kSinPermiso, ui::IconoMensaje::Exclamacion);
        return false;
    }

    ponerAvance("verificando...");
    PanelResumenTiempo->stop();
    if (!proFormDatos_Verificar())
        return terminar();

    ponerAvance("una última cosita...");
    const QRect area = core::areaVentana(this);
    core::proVentanaModalMostrar(core::VentanaDocumentosGuardar, area.x(), area.y(), area.width(),
                                 area.height());
    // The confirmation window hands its answer over through the session, so it has to be read
    // right after the window closes.
    if (!s.tomarDialogoAceptado())
        return terminar();

    // The store calls back for each image file, which leaves the writing of image n to the panel
    // that holds it.
    GuardadoEntrada guardado(
        s.ZUVGLvConexionDatos, data::Carpetas::programa(), s.ZUVGLvCarpetaArchivo,
        [this](int n, const QString &temporal, const QString &final, QString *error) {
            return panelImagenes->guardarArchivo(temporal, final, n, error);
        });
    // Step 3, for example, puts "guardando en 3..." on the button.
    guardado.alPaso = [this](int n) { ponerAvance(QString("guardando en %1...").arg(n)); };
    // The entry is gathered again instead of reusing the checked one, so its hour is that of the
    // store and not of the check before the confirmation.
    const ResultadoGuardado r = guardado.guardar(entradaActual());
    if (!r.ok) {
        fallaGuardar(r.error);
        return false;
    }

    ponerAvance("OK");
    s.pedirRefresco(10);
    // The recovery copy goes only after the store succeeded; removed earlier, a failure could cost
    // the user the last copy.
    core::recuperacionDocumentos().proGeneral_Recuperar_Eliminar(this);
    return true;
}

// Nothing of this store is left written (the transaction was rolled back and
// its files removed) before any window shows.
void APLwDocumentos::fallaGuardar(const data::ErrorBd &error)
{
    // Caption and timer are put back first, because the messages below hold this method until they
    // are answered.
    ponerAvance(kCaptionGuardar);
    PanelResumenTiempo->start();
    core::proErrorRegistrar(error, objectName(), "proFormDatos_Guardar", this, true);
    core::RecuperacionDocumentos &recuperacion = core::recuperacionDocumentos();
    ui::Mensajes::informar(
        this, recuperacion.conservaCopias() ? kAvisoNoGuardado : kAvisoNoGuardadoSinCopia,
        ui::IconoMensaje::Informacion);
    // The copy is tried whichever notice was shown, and its failure gets a message of its own.
    if (!recuperacion.proGeneral_Recuperar_Guardar(this, 0))
        ui::Mensajes::informar(this, core::kNoSeGuardo, ui::IconoMensaje::Critico);
}

} // namespace editor
