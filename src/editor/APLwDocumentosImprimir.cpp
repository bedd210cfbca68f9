// The record-entry window's three prints: the document on the page, a
// prescription on its author's sheet, and the images on sheets. Each reads
// the window's controls into plain values and hands them to printing.
#include "editor/APLwDocumentos.h"

#include "data/Sesion.h"
#include "documents/ContenidoEntrada.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "editor/DatosPanelPaciente.h"
#include "editor/ImpresionEntrada.h"
#include "editor/OpcionEditor.h"
#include "ui/Propiedades.h"
#include "ui/Rejilla.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace editor
{

namespace
{

// The one right that guards all three prints. It is read from the session at each call, so a print
// asked for without it ends before anything is gathered.
bool derechoImprimirEntrada()
{
    return data::sesion().ZUVGLvPermisoDocumentosClinicosImprimir;
}

} // namespace

void APLwDocumentos::proGeneral_Documento_Imprimir(bool inPantalla, bool inEscogerImpresora,
                                                   const QString &titulo)
{
    if (!derechoImprimirEntrada())
        return;
    // The page shown for the documents: the selected row's, else the first.
    const PaginaCampos *p = pagina(documentoSeleccionado());
    // Pages are numbered from 1. With no page for the selected row, the first page stands in for
    // it.
    if (!p)
        p = pagina(1);
    printing::imprimirDocumentoEditor(inPantalla, inEscogerImpresora,
                                      documentoImpreso(m_estado, p, titulo), panelImpreso(), this,
                                      m_esperarEnVistas);
}

printing::PanelPacienteImpreso APLwDocumentos::panelImpreso() const
{
    // Copies the patient panel as it stands on screen into a plain value, so printing needs none
    // of the window's controls. The labels keep their index, 1 to 8, and slot 0 is left untouched.
    printing::PanelPacienteImpreso p;
    p.titulo = PanelPacienteTTL->text();
    for (int n = 1; n <= 8; ++n)
        p.etiquetas[n] = PanelPaciente_LBL[n]->text();
    // The birth data and the telephones come from the tag property of their controls and not from
    // the text shown, so whoever fills the panel has to set the tags as well.
    p.nacimiento =
        PanelPaciente_LBL[DatosPanelPaciente::kNacimiento]->property(ui::kTag).toString();
    p.correo = PanelPaciente_TXT[10]->toPlainText();
    p.telefonos = PanelPaciente_TXT[DatosPanelPaciente::kTelefonos]->property(ui::kTag).toString();
    return p;
}

void APLwDocumentos::proGeneral_Prescripcion_Imprimir(bool inPantalla, bool inEscogerImpresora,
                                                      int inFila)
{
    if (!derechoImprimirEntrada())
        return;
    // The sheet printed is the author's design, laid out once for the window.
    if (m_estado.ZUVDOCvFormularioIndice == 0)
        proModulo_Prescripcion_Load(m_estado.ZUVDOCvUsuarioAutor);
    // Sheet index kComputador keeps its own type and every other index prints as type 2, which
    // picks Formulario[1] below because the array counts from 0.
    const int tipo =
        m_estado.ZUVDOCvFormularioIndice == printing::HojaPrescripcionDatos::kComputador
            ? printing::HojaPrescripcionDatos::kComputador
            : 2;
    // Rows count from 1 and the list from 0, so row 3 reads element 2. value() returns an empty
    // prescription for a row outside the list, where at() would stop the program.
    const documents::PrescripcionModelo receta = m_estado.ZUVDOCvPrescripciones.value(inFila - 1);
    // Two sources meet here: the date and the patient come from the sheet on screen, the name and
    // the text from the prescription of the row asked for.
    const documents::HojaPrescripcion &muestra = *m_partes->Formulario[tipo - 1];
    const printing::HojaPrescripcionDatos hoja =
        printing::datosDeHoja(muestra, tipo, receta.nombre, muestra.fecha().texto,
                              muestra.paciente().texto, receta.texto);

    printing::ImpresionHoja impresion =
        printing::ImpresionHoja::deVentana(this, inPantalla, inEscogerImpresora);
    impresion.rutina = QStringLiteral("proGeneral_Prescripcion_Imprimir");
    impresion.detalle = QString("Formulario %1").arg(m_estado.ZUVDOCvFormularioIndice);
    impresion.seguirSinImagen = true;
    // The same waiting flag goes along with the document and image prints, so the three behave
    // alike in this.
    impresion.modal = m_esperarEnVistas;
    printing::imprimirHojaPrescripcion(hoja, impresion, firmaAutor(m_estado));
}

void APLwDocumentos::proGeneral_Imagen_Imprimir(bool inPantalla, bool inEscogerImpresora,
                                                bool inImagenUnica, int inImagenIndice,
                                                int inImagenesPorHoja)
{
    if (!derechoImprimirEntrada())
        return;
    printing::PedidoHojasImagenes p;
    p.pantalla = inPantalla;
    p.escogerImpresora = inEscogerImpresora;
    p.unica = inImagenUnica;
    p.indice = inImagenIndice;
    p.porHoja = inImagenesPorHoja;
    // The option's check box may not have been built, so the pointer is tested first; without it
    // the print does not pause.
    p.pausar = BotonImprimirMenuCHKopciones[2] && BotonImprimirMenuCHKopciones[2]->marcada();
    p.esperar = m_esperarEnVistas;
    // The whole list goes along even when a single image is wanted; unica and indice travel beside
    // it to tell which one.
    p.imagenes = imagenesDeEntrada(m_estado.ZUVDOCvImagenes);
    p.documento = m_estado.ZUVDOCvTituloPrincipal;
    p.paciente = m_estado.ZUVDOCvPacienteNombre;
    p.noHistoria = m_estado.ZUVDOCvPacienteNoHistoria;
    p.fecha = m_estado.ZUVDOCvFormDatosFecha;
    p.autor = m_estado.ZUVDOCvUsuarioAutor;
    p.ventana = this;
    printing::imprimirHojasImagenes(p);
}

} // namespace editor
