// The record-entry window's three prints: the document on the page, a
// prescription on its author's sheet, and the images on sheets. Each reads
// the window's controls into plain values and hands them to printing.
#include "editor/APLwDocumentos.h"

#include "data/Sesion.h"
#include "documents/HojaPrescripcion.h"
#include "documents/PanelImagenes.h"
#include "documents/PanelPrescripciones.h"
#include "editor/ImpresionEntrada.h"
#include "editor/OpcionEditor.h"
#include "ui/Rejilla.h"

#include <QLabel>

namespace editor
{

namespace
{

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
    printing::imprimirDocumentoEditor(inPantalla, inEscogerImpresora,
                                      documentoImpreso(*this, titulo), panelImpreso(*this), this);
}

void APLwDocumentos::proGeneral_Prescripcion_Imprimir(bool inPantalla, bool inEscogerImpresora,
                                                      int inFila)
{
    if (!derechoImprimirEntrada())
        return;
    // The sheet printed is the author's design, laid out once for the window.
    if (ZUVDOCvFormularioIndice == 0)
        proModulo_Prescripcion_Load(ZUVDOCvUsuarioAutor);
    const int tipo = ZUVDOCvFormularioIndice == printing::HojaPrescripcionDatos::kComputador
                         ? printing::HojaPrescripcionDatos::kComputador
                         : 2;
    const ui::Rejilla *lista = panelPrescripciones->PanelPrescripcionesLST;
    const documents::HojaPrescripcion &muestra = *Formulario[tipo - 1];
    const printing::HojaPrescripcionDatos hoja = printing::datosDeHoja(
        muestra, tipo, lista->celda(inFila, 1), muestra.Formulario_TextoF->text(),
        muestra.Formulario_TextoP->text(), lista->celda(inFila, 2));

    printing::ImpresionHoja impresion =
        printing::ImpresionHoja::deVentana(this, inPantalla, inEscogerImpresora);
    impresion.rutina = QStringLiteral("proGeneral_Prescripcion_Imprimir");
    impresion.detalle = QString("Formulario %1").arg(ZUVDOCvFormularioIndice);
    impresion.seguirSinImagen = true;
    impresion.modal = false;
    printing::imprimirHojaPrescripcion(hoja, impresion, firmaAutor(*this));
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
    p.pausar = BotonImprimirMenuCHKopciones[2] && BotonImprimirMenuCHKopciones[2]->marcada();
    p.imagenes = imagenesDePanel(*panelImagenes);
    p.documento = PanelResumen_LBL[2]->text();
    p.paciente = ZUVDOCvPacienteNombre;
    p.noHistoria = ZUVDOCvPacienteNoHistoria;
    p.fecha = ZUVDOCvFormDatosFecha;
    p.autor = ZUVDOCvUsuarioAutor;
    p.ventana = this;
    printing::imprimirHojasImagenes(p);
}

} // namespace editor
