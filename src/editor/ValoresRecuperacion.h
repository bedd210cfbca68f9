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

// What a page could not take of its field lines.
struct CamposNoPuestos {
    // The lines whose value is not in the page: a name the page has not
    // got, a field that keeps nothing of its text, a value longer than a
    // field holds. Lines without a value are not here: they lose nothing.
    QVector<CampoRecuperacion> valores;
    // The names the page has not got, values or not, in the file's order.
    QStringList desconocidos;
};

// Puts the field lines into the page by field name, in any order (a name
// given again, its last line); what could not be put is returned. Any other
// problem (a value its kind cannot read, shown as it is) goes to `registrar`.
CamposNoPuestos aplicarCampos(documents::PaginaCampos &pagina,
                              const QVector<CampoRecuperacion> &campos,
                              const std::function<void(const QString &)> &registrar);

} // namespace editor
