// The record-entry window's toolbar: storing, printing and removing, the
// print pop-up's options and action, and the options pop-up's pending copy
// and ICD-10 lookup.
#include "editor/APLwDocumentos.h"

#include "core/Lanzador.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "documents/ArreglosCampos.h"
#include "documents/ContenidoEntrada.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PaginaCampos.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "documents/ZUVwRefCIE10.h"
#include "editor/OpcionEditor.h"
#include "printing/InformeDocumento.h"
#include "structures/Campo.h"
#include "structures/TipoCampo.h"
#include "ui/BotonPlano.h"
#include "ui/CajaTextoLargo.h"
#include "ui/CursorEspera.h"
#include "ui/Mensajes.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextCursor>

namespace editor
{

using namespace documents;

namespace
{

// The tag of a ticked option; an empty tag means not ticked. The icon only shows that state.
const QString kOn = QStringLiteral("ON");
const QString kPausa = QStringLiteral(
    "Ésta es la [PAUSA] entre hojas. Haga clic en [ACEPTAR] para continuar con la siguiente");

// Printing through the window's own procedures. A document row prints from
// its page, so each row is shown before it prints; the item shown before
// comes back at the end: the selected prescription row and image are given.
class DestinoVentana : public DestinoImpresion
{
public:
    // Notes what the window shows before the first step runs. The kind is 1 for documents, 2 for
    // prescriptions and 3 for images, and only the number belonging to that kind is used on the
    // way back.
    DestinoVentana(APLwDocumentos &w, int prescripcion, int imagen)
        : m_w(w), m_tipo(w.estado().ZUVDOCvFormDatosTipo), m_documento(w.documentoSeleccionado()),
          m_prescripcion(prescripcion), m_imagen(imagen)
    {
    }

    ~DestinoVentana() override
    {
        // Waiting is switched off even when no other item was shown, hence before the early
        // return.
        m_w.esperarEnVistas(false);
        if (!m_cambiada)
            return;
        // A number below 1 means that nothing was selected, and then there is nothing to go back
        // to.
        if (m_tipo == 1 && m_documento >= 1)
            m_w.seleccionDocumento(m_documento);
        else if (m_tipo == 2 && m_prescripcion >= 1)
            m_w.seleccionPrescripcion(m_prescripcion);
        else if (m_tipo == 3 && m_imagen >= 1)
            m_w.seleccionImagen(m_imagen);
    }

    void documento(bool pantalla, bool escoger, int fila, const QString &titulo) override
    {
        // A row already in view is not selected again. With prescription 2 shown, printing
        // document 1 selects that document and sets m_cambiada, and the destructor then selects
        // prescription 2 again.
        if (m_w.estado().ZUVDOCvFormDatosTipo != 1 || m_w.documentoSeleccionado() != fila) {
            m_w.seleccionDocumento(fila);
            m_cambiada = true;
        }
        m_w.proGeneral_Documento_Imprimir(pantalla, escoger, titulo);
    }

    void prescripcion(bool pantalla, bool escoger, int fila) override
    {
        // The row is passed on without being shown, so m_cambiada stays as it is.
        m_w.proGeneral_Prescripcion_Imprimir(pantalla, escoger, fila);
    }

    void imagenes(bool pantalla, bool escoger, bool unica, int indice, int porHoja) override
    {
        m_w.proGeneral_Imagen_Imprimir(pantalla, escoger, unica, indice, porHoja);
    }

    void pausa() override { ui::Mensajes::informar(&m_w, kPausa, ui::IconoMensaje::Informacion); }

    void esperarEnVistas(bool esperar) override { m_w.esperarEnVistas(esperar); }

private:
    // Held by reference, so the object must not outlive the window; imprimirPasos() keeps it as a
    // local.
    APLwDocumentos &m_w;
    const int m_tipo;
    const int m_documento;
    const int m_prescripcion;
    const int m_imagen;
    bool m_cambiada = false;
};

// A check box's click: ticked becomes cleared and the other way round.
void alternar(OpcionEditor *caja)
{
    // The tag decides, not the icon. A box greyed with "icoCheckOX" has an empty tag and therefore
    // counts as cleared.
    if (!caja->tag().isEmpty())
        caja->poner("icoCheckOFF", QString());
    else
        caja->poner("icoCheckON", kOn);
}

// Sets a single option and leaves its neighbours alone; callers go through the whole group to keep
// one choice in it.
void radio(OpcionEditor *opcion, bool elegida)
{
    opcion->poner(elegida ? "icoEstadoON" : "icoEstadoOFF", elegida ? kOn : QString());
}

} // namespace

void APLwDocumentos::conectarBarra()
{
    connect(BotonImprimir, &QAbstractButton::clicked, this, &APLwDocumentos::BotonImprimir_Click);
    connect(BotonQuitar, &QAbstractButton::clicked, this, &APLwDocumentos::BotonQuitar_Click);
    connect(BotonImprimirMenuBTN, &QAbstractButton::clicked, this,
            &APLwDocumentos::BotonImprimirMenuBTN_Click);
    // The option arrays are used from index 1. The slot and the number are captured by value,
    // since the connections live on after this helper has returned.
    const auto enlazar = [this](OpcionEditor *const *grupo, int cuantos,
                                void (APLwDocumentos::*clic)(int)) {
        for (int i = 1; i <= cuantos; ++i)
            connect(grupo[i], &OpcionEditor::pulsada, this, [this, clic, i] { (this->*clic)(i); });
    };
    enlazar(BotonImprimirMenuOPTdonde, 3, &APLwDocumentos::BotonImprimirMenuOPTdonde_Click);
    enlazar(BotonImprimirMenuOPTcont, 2, &APLwDocumentos::BotonImprimirMenuOPTcont_Click);
    enlazar(BotonImprimirMenuOPTcont_actual, 2,
            &APLwDocumentos::BotonImprimirMenuOPTcont_actual_Click);
    enlazar(BotonImprimirMenuCHKcont_todo, 3, &APLwDocumentos::BotonImprimirMenuCHKcont_todo_Click);
    enlazar(BotonImprimirMenuCHKopciones, 2, &APLwDocumentos::BotonImprimirMenuCHKopciones_Click);
}

void APLwDocumentos::BotonGuardar_Click()
{
    cerrarMenuEmergente();
    // A store under way ignores a second click or Ctrl+G.
    if (m_guardando)
        return;
    // The store opens modal windows and messages that keep handling events, so a second request
    // can arrive before the first has returned. The flag covers that whole time, the change to the
    // read-only view included.
    m_guardando = true;
    {
        const ui::CursorEspera reloj(this);
        // A stored entry turns into its read-only view; a failed store stays editable.
        if (proFormDatos_Guardar())
            proFormDatos_MostrarGuardado();
    }
    m_guardando = false;
}

void APLwDocumentos::BotonImprimir_Click()
{
    cerrarMenuEmergente();
    if (!data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir)
        return;
    // The current printer, without preview or printer dialog.
    OpcionesImpresion directa;
    // With preview and printer choice both off this matches the third "donde" option of the
    // pop-up; the remaining options keep their defaults.
    directa.pantalla = false;
    directa.escoger = false;
    const AccionImprimir accion(directa, contenidoImpresion());
    imprimirPasos(accion, accion.pasosActual());
}

// The common end of both print buttons. The refusals come before DestinoVentana is created, so a
// print that does not start leaves the window's selection alone.
void APLwDocumentos::imprimirPasos(const AccionImprimir &accion,
                                   const QVector<AccionImprimir::Paso> &pasos)
{
    // What the window shows of a stored entry read in part is not the entry.
    if (m_estado.lecturaIncompleta) {
        printing::avisarDatosNoCargados(this);
        return;
    }
    if (pasos.isEmpty()) {
        ui::Mensajes::informar(this, QString::fromUtf8(kNadaQueImprimir),
                               ui::IconoMensaje::Informacion);
        return;
    }
    // Lives until the end of this method, when its destructor brings back the item shown before;
    // it must therefore be created before the first step runs.
    DestinoVentana destino(*this, m_contenido->prescripcionSeleccionada(),
                           m_contenido->imagenSeleccionada());
    accion.ejecutar(pasos, destino);
}

void APLwDocumentos::BotonImprimirMenuBTN_Click()
{
    cerrarMenuEmergente();
    if (!data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir)
        return;
    // The options are read after the pop-up has been closed, so closing it must not reset them.
    const AccionImprimir accion(opcionesImpresion(), contenidoImpresion());
    imprimirPasos(accion, accion.pasos());
}

// Turns the pop-up's ticks into print options. The first box of BotonImprimirMenuCHKopciones is
// left out, because its click handler writes it to the session.
OpcionesImpresion APLwDocumentos::opcionesImpresion() const
{
    OpcionesImpresion o;
    // Only the first two places are read; with the third chosen both values are false, which means
    // printing without preview or printer choice.
    o.pantalla = BotonImprimirMenuOPTdonde[1]->marcada();
    o.escoger = BotonImprimirMenuOPTdonde[2]->marcada();
    o.todoContenido = !BotonImprimirMenuOPTcont[1]->marcada();
    o.todos = BotonImprimirMenuOPTcont_actual[2]->marcada();
    o.documentos = BotonImprimirMenuCHKcont_todo[1]->marcada();
    o.prescripciones = BotonImprimirMenuCHKcont_todo[2]->marcada();
    o.imagenes = BotonImprimirMenuCHKcont_todo[3]->marcada();
    o.pausar = BotonImprimirMenuCHKopciones[2]->marcada();
    o.porHoja = AccionImprimir::imagenesPorHoja(ItemListTXT[2]->text());
    return o;
}

// Takes a snapshot of what there is to print and what is selected. Numbers of selected items count
// from 1.
ContenidoImpresion APLwDocumentos::contenidoImpresion() const
{
    ContenidoImpresion c;
    c.tipo = m_estado.ZUVDOCvFormDatosTipo;
    for (const DocumentoModelo &d : m_estado.ZUVDOCvDocumentos)
        c.documentos << d.titulo;
    c.documento = documentoSeleccionado();
    c.prescripciones = m_estado.ZUVDOCvPrescripciones.size();
    c.prescripcion = m_contenido->prescripcionSeleccionada();
    c.imagen = m_contenido->imagenSeleccionada();
    c.imagenesCant = m_contenido->cantidadImagenesMostrada();
    return c;
}

void APLwDocumentos::BotonImprimirMenuOPTdonde_Click(int indice)
{
    if (indice < 1 || indice > 3)
        return;
    // Going through the whole group leaves exactly one option on, also when the chosen one was on
    // already.
    for (int i = 1; i <= 3; ++i)
        radio(BotonImprimirMenuOPTdonde[i], i == indice);
}

// Switches between the current kind and the whole content. The group that no longer applies is
// disabled and its tags are emptied, so that no old tick remains in it when the options are read.
void APLwDocumentos::BotonImprimirMenuOPTcont_Click(int indice)
{
    if (indice == 1) {
        // The current kind: its scope starts again at "Actual".
        radio(BotonImprimirMenuOPTcont[1], true);
        for (int i = 1; i <= 2; ++i) {
            radio(BotonImprimirMenuOPTcont_actual[i], i == 1);
            BotonImprimirMenuOPTcont_actual[i]->setEnabled(true);
        }
        radio(BotonImprimirMenuOPTcont[2], false);
        for (int i = 1; i <= 3; ++i) {
            BotonImprimirMenuCHKcont_todo[i]->poner("icoCheckOX", QString());
            BotonImprimirMenuCHKcont_todo[i]->setEnabled(false);
        }
    } else if (indice == 2) {
        radio(BotonImprimirMenuOPTcont[1], false);
        for (int i = 1; i <= 2; ++i) {
            BotonImprimirMenuOPTcont_actual[i]->poner("icoEstadoOX", QString());
            BotonImprimirMenuOPTcont_actual[i]->setEnabled(false);
        }
        radio(BotonImprimirMenuOPTcont[2], true);
        // Each change to the whole content starts with the three kinds ticked, whatever was
        // cleared there before.
        for (int i = 1; i <= 3; ++i) {
            BotonImprimirMenuCHKcont_todo[i]->poner("icoCheckON", kOn);
            BotonImprimirMenuCHKcont_todo[i]->setEnabled(true);
        }
        // The whole content always pauses between sheets.
        OpcionEditor *pausa = BotonImprimirMenuCHKopciones[2];
        // The tag is emptied first so that the toggling click ends on ticked in both cases: "ON"
        // becomes empty and then "ON", and empty becomes "ON". Without this a box already ticked
        // would be switched off. The first option does not undo the tick.
        pausa->poner(pausa->clave(), QString());
        BotonImprimirMenuCHKopciones_Click(2);
    }
}

void APLwDocumentos::BotonImprimirMenuOPTcont_actual_Click(int indice)
{
    if (indice < 1 || indice > 2)
        return;
    for (int i = 1; i <= 2; ++i)
        radio(BotonImprimirMenuOPTcont_actual[i], i == indice);
}

// These boxes are independent, unlike the radio groups, so a click changes only its own.
void APLwDocumentos::BotonImprimirMenuCHKcont_todo_Click(int indice)
{
    if (indice >= 1 && indice <= 3)
        alternar(BotonImprimirMenuCHKcont_todo[indice]);
}

void APLwDocumentos::BotonImprimirMenuCHKopciones_Click(int indice)
{
    if (indice < 1 || indice > 2)
        return;
    alternar(BotonImprimirMenuCHKopciones[indice]);
    // The prescription printing reads the preference, not the box.
    if (indice == 1)
        data::sesion().ZUVGLvPrefPrescripcionesImpCentro =
            BotonImprimirMenuCHKopciones[1]->marcada();
}

// Works in three stages: find the selected item and word the question, ask, then remove it and
// select what remains. Nothing changes before the answer, and n counts from 1 throughout.
void APLwDocumentos::BotonQuitar_Click()
{
    const int tipo = m_estado.ZUVDOCvFormDatosTipo;
    int n = 0;
    QString pregunta;
    if (tipo == 1) {
        n = documentoSeleccionado();
        // The main document stays.
        if (n < 2)
            return;
        pregunta = "¿Seguro que deseas quitar el documento: '" +
                   data::Texto::recortado(m_estado.ZUVDOCvDocumentos.value(n - 1).titulo) + "'?";
    } else if (tipo == 2) {
        n = m_contenido->prescripcionSeleccionada();
        // The range check is needed because at() below requires a valid index.
        if (n < 1 || n > m_estado.ZUVDOCvPrescripciones.size())
            return;
        pregunta = "¿Seguro que deseas quitar la prescripción: '" +
                   data::Texto::recortado(m_estado.ZUVDOCvPrescripciones.at(n - 1).nombre) + "'?";
    } else if (tipo == 3) {
        n = m_contenido->imagenSeleccionada();
        if (n < 1 || n > m_estado.ZUVDOCvImagenes.size())
            return;
        pregunta = "¿Seguro que deseas quitar la imagen: '" +
                   data::Texto::recortado(m_estado.ZUVDOCvImagenes.at(n - 1).nombre) + "'?";
    } else {
        return;
    }
    if (!ui::Mensajes::preguntar(this, pregunta, ui::IconoMensaje::Pregunta))
        return;

    if (tipo == 1) {
        proModulo_Documento_Quitar(n);
    } else if (tipo == 2) {
        const int quedan = m_contenido->quitarPrescripcion(n);
        if (quedan > 0) {
            // The item that moved up into the place is selected, or the last one if the end was
            // removed: of three, removing number 3 leaves two and selects 2, while removing number
            // 1 selects 1.
            seleccionPrescripcion(qMin(n, quedan));
        } else {
            // With none left the window returns to the main document, which cannot be removed, so
            // the button goes off.
            BotonQuitar->setEnabled(false);
            seleccionDocumento(1);
        }
    } else {
        proModulo_Imagen_Quitar(n);
        // Counted after the removal, so it is the number of images that remain.
        const int quedan = m_estado.ZUVDOCvImagenes.size();
        if (quedan > 0) {
            seleccionImagen(qMin(n, quedan));
        } else {
            proFormUI_SeleccionOcultar();
            BotonQuitar->setEnabled(false);
            seleccionDocumento(1);
        }
        m_contenido->mostrarCantidadImagenes();
    }
    // What was removed would otherwise be lost without a word on closing.
    if (m_estado.ZUVDOCvFormDatosProceso == 1)
        m_estado.ZUVDOCvFormDatosCambios = true;
}

// Either the right to create entries is enough, or the backup right together with session mode 1;
// the backup right alone does not do.
bool APLwDocumentos::permisoGuardarPendiente()
{
    const data::Sesion &s = data::sesion();
    return s.ZUVGLvPermisoDocumentosClinicosCrear ||
           (s.ZUVGLvSesionModo == 1 && s.ZUVGLvPermisoDocumentosClinicosCrearRespaldo);
}

void APLwDocumentos::proOpciones_GuardarPendiente()
{
    if (!permisoGuardarPendiente())
        return;
    // The result is carried out of the inner block so that the wait cursor has ended before any
    // message shows.
    bool guardado = false;
    {
        const ui::CursorEspera reloj(this);
        guardado = core::recuperacionDocumentos().proGeneral_Recuperar_Guardar(this, 0);
    }
    // A copy that could not be kept is said at once: the entry is kept nowhere.
    if (!guardado)
        ui::Mensajes::informar(this, core::kNoSeGuardo, ui::IconoMensaje::Critico);
}

// Finds the box that may receive a diagnosis, opens the lookup over the window, then inserts the
// diagnosis if it fits. At most one of linea, memo and hoja is set. With none set the lookup still
// opens, but nothing is inserted.
void APLwDocumentos::proOpciones_CIE10()
{
    // The text box the focus last left, when it is on the page shown.
    QLineEdit *linea = nullptr;
    QPlainTextEdit *memo = nullptr;
    HojaPrescripcion *hoja = nullptr;
    QString destino;
    using documents::FocoControl;
    const FocoControl &foco = m_estado.ZUVDOCvFocoControl;
    const int i = foco.indice;
    const bool texto = foco.tipo == FocoControl::Tipo::Campo && foco.arreglo == Arreglo::TXT;
    if (texto || (foco.tipo == FocoControl::Tipo::Campo && foco.arreglo == Arreglo::MEM)) {
        // Without a document in view there is no page, and the remembered field is then not used.
        PaginaCampos *p =
            m_estado.ZUVDOCvFormDatosTipo == 1 ? pagina(documentoSeleccionado()) : nullptr;
        // The field's label shares its index and gives the lookup the destination's name, so a
        // field without a label is not a target.
        const auto *titulo = p ? p->control<QLabel>(Arreglo::TTL, i) : nullptr;
        if (titulo && texto)
            linea = p->control<QLineEdit>(Arreglo::TXT, i);
        else if (titulo)
            memo = p->control<QPlainTextEdit>(Arreglo::MEM, i);
        if (linea || memo)
            destino = titulo->text();
    } else if (foco.tipo == FocoControl::Tipo::Prescripcion) {
        const int fila = m_contenido->prescripcionSeleccionada();
        // The remembered form must still be the one loaded and a valid prescription must be
        // selected, or the text would go into a sheet that is not in view. The index is 1 or 2
        // while the array starts at 0.
        if (m_estado.ZUVDOCvFormDatosTipo == 2 && m_estado.ZUVDOCvFormularioCargado &&
            i == m_estado.ZUVDOCvFormularioIndice && i >= 1 && i <= 2 && fila >= 1 &&
            fila <= m_estado.ZUVDOCvPrescripciones.size()) {
            hoja = m_partes->Formulario[i - 1];
            const QString receta = m_estado.ZUVDOCvPrescripciones.at(fila - 1).nombre.trimmed();
            // A prescription without a name gets a general one, because an empty destination would
            // drop the sheet just below.
            destino = receta.isEmpty() ? QStringLiteral("Prescripción") : receta;
        }
    }
    // An empty name means no destination, so a field whose label has no text is given up as well;
    // otherwise text could be inserted where the lookup announced no target.
    if (destino.isEmpty()) {
        linea = nullptr;
        memo = nullptr;
        hoja = nullptr;
    }

    ZUVwRefCIE10::pedirDiagnosticoPara(destino);
    const QRect area = core::areaVentana(this);
    core::proVentanaModalMostrar(core::VentanaRefCIE10, area.x(), area.y(), area.width(),
                                 area.height());
    const QString diagnostico = ZUVwRefCIE10::diagnosticoInsertado();
    // The destination is shared by later openings, so it is cleared once the result has been read.
    ZUVwRefCIE10::pedirDiagnosticoPara(QString());
    if (diagnostico.isEmpty())
        return;
    // A diagnosis is never cut to fit a field.
    qsizetype largo = 0;
    // Both values stay 0 for a memo that is not a CajaTextoLargo, so the comparison below does not
    // refuse it.
    int maximo = 0;
    if (linea) {
        // The insertion replaces the selected text, so that is subtracted: 90 characters with 10
        // selected and a diagnosis of 30 make 110, too many for a limit of 100.
        largo = linea->text().size() - linea->selectedText().size() + diagnostico.size();
        maximo = linea->maxLength();
    } else if (auto *caja = qobject_cast<ui::CajaTextoLargo *>(memo)) {
        largo = caja->largoCon(diagnostico);
        maximo = caja->largoMaximo();
    } else if (hoja) {
        largo = hoja->largoCon(diagnostico);
        maximo = structures::kLargoTextoMaximo;
    }
    // Refused before anything is touched, so text and selection stay as they were. Without the
    // check QLineEdit would cut the text at its maximum length by itself.
    if ((linea || memo || hoja) && largo > maximo) {
        ui::Mensajes::informar(this,
                               QString("El diagnóstico no cabe en el campo '%1': admite "
                                       "hasta %2 caracteres. No se insertó.")
                                   .arg(data::Texto::recortado(destino))
                                   .arg(maximo),
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    if (linea) {
        linea->insert(diagnostico);
    } else if (memo) {
        // textCursor() returns a copy. The insertion replaces its selection, and setting it back
        // places the visible cursor after the diagnosis.
        QTextCursor cursor = memo->textCursor();
        cursor.insertText(diagnostico);
        memo->setTextCursor(cursor);
    } else if (hoja) {
        hoja->insertarEnTexto(diagnostico);
    }
}

} // namespace editor
