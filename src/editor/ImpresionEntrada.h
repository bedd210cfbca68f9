#pragma once

#include "printing/HojaPrescripcionImpresion.h"
#include "printing/HojasImagenes.h"
#include "printing/ImpresionEditor.h"

#include <QString>
#include <QVector>

namespace documents
{
class HojaPrescripcion;
class PaginaCampos;
struct EstadoEditor;
struct ImagenModelo;
} // namespace documents

// What the record-entry window hands to printing, read from its controls as
// they stand: plain values, geometry in whole twips as placed.
namespace editor
{

// Every element of the page from index 0 (the date stamp): title, line, and
// the value box of the value kinds and of the stamp after a store.
QVector<printing::ElementoDocumento> elementosDePagina(const documents::PaginaCampos &pagina);

// The document of `pagina` (none: no elements) under `titulo`, with the
// entry's date, author and signature.
printing::DocumentoEditor documentoImpreso(const documents::EstadoEditor &estado,
                                           const documents::PaginaCampos *pagina,
                                           const QString &titulo);

// The entry's author's signature on a prescription, when the signed-in user
// asks for signatures on prescriptions.
printing::FirmaHoja firmaAutor(const documents::EstadoEditor &estado);

// The entry's pictures and names, 1 to n.
QVector<printing::ImagenHoja> imagenesDeEntrada(const QVector<documents::ImagenModelo> &lista);

} // namespace editor
