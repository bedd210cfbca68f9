#include "documents/Suplentes.h"

#include "core/Lanzador.h"
#include "ui/Mensajes.h"

namespace documents
{

namespace
{

void noDisponible()
{
    ui::Mensajes::informar(nullptr, core::kNoDisponible, ui::IconoMensaje::Informacion);
}

} // namespace

// The pane cannot show the document yet, but it is the one chosen: the
// toolbar opens it in the record-entry window.
void DocumentosSuplente::proModuloDOC_proDocABRIR(const QString &noHistoria, const QString &tabla,
                                                  int documentoNo, const QString &titulo,
                                                  const QString &fecha, const QString &usuario,
                                                  bool)
{
    core::DocMostrado d = core::panelDocumentos().docMostrado();
    d.ZUVGLvDocMostradoPacienteNoHistoria = noHistoria;
    d.ZUVGLvDocMostradoTabla = tabla;
    d.ZUVGLvDocMostradoNo = documentoNo;
    d.ZUVGLvDocMostradoTitulo = titulo;
    d.ZUVGLvDocMostradoFecha = fecha;
    d.ZUVGLvDocMostradoUsuario = usuario;
    core::panelDocumentos().fijarDocMostrado(d);
    noDisponible();
}

void DocumentosSuplente::proModuloDOC_proDocPUTimprimir(bool, bool, const QString &,
                                                        const QString &, const QString &,
                                                        const QString &)
{
    noDisponible();
}

// These two only prepare a window that the launcher opens next; its own
// stand-in tells the user, once.
void DocumentosSuplente::proDocumentos_proPUTarchivosEncontrado(bool, const QString &) {}

void DocumentosSuplente::APLwOpciones_TabBoton_Click(int) {}

void registrarSuplentes()
{
    static DocumentosSuplente documentos;
    core::registrar(&documentos);
}

} // namespace documents
