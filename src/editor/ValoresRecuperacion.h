#pragma once

#include "editor/ArchivoRecuperacion.h"

#include <functional>

namespace documents
{
class PaginaCampos;
}

namespace editor
{

// The field lines of a page, by its title labels in index order (the date
// stamp left out): the value kinds with the value a store would write, as
// plain regional text (numbers never grouped, "1,5"; dates "dd/MM/yyyy";
// yes/no "SI" or ""), and the kinds that keep none with an empty value.
QVector<CampoRecuperacion> camposDePagina(const documents::PaginaCampos &pagina);

// Puts the field lines into the page by field name, in any order (a name
// given again, its last line); a name the page has not got is skipped. Each problem goes to
// `registrar`. Returns how many values were left out for being longer than a field holds.
int aplicarCampos(documents::PaginaCampos &pagina, const QVector<CampoRecuperacion> &campos,
                  const std::function<void(const QString &)> &registrar);

} // namespace editor
