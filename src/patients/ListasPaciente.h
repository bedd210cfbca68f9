#pragma once

#include "data/Bd.h"

#include <QString>
#include <QVector>

namespace patients
{

// One entry of a pick list: what the item shows and stores, and its code
// (fixed lists), key (places, occupations) or "[CREAR]".
struct EntradaLista {
    QString texto;
    QString codigo;
};

// The tag of the entry that creates the typed occupation.
inline constexpr const char *kCrearOcupacion = "[CREAR]";

// The pick lists of the patient form, named by the number of the list item
// that uses them: the fixed code lists (the only definition of their codes),
// the lists drawn once from the main store, and the searches of places and
// occupations. No widgets: the module shows what these return.
class ListasPaciente
{
public:
    ListasPaciente();

    // The fixed lists are filled at once; the stored ones (6, 17, 19) from
    // the main store, in that order. A failed statement stops the loading
    // there, reported in `error`: the lists already read keep their entries.
    bool cargar(const QString &cadenaDatos, data::ErrorBd *error = nullptr);

    // The entries of a list; none for a number that names no list.
    QVector<EntradaLista> entradas(int lista) const;
    // The display text of the first entry whose code is `codigo`, or "".
    QString texto(int lista, const QString &codigo) const;

    // The places whose city holds `texto`, accents and case aside: text
    // "Ciudad (Departamento)", code department code followed by city code.
    static QVector<EntradaLista> lugares(const QString &cadenaReferencia, const QString &texto,
                                         data::ErrorBd *error = nullptr);
    // The occupations holding `texto`, each with its name as code; when no name
    // equals the text (case aside, not accents) and `crear` allows it, last the
    // entry "Crear '<Texto>'" with the code "[CREAR]".
    static QVector<EntradaLista> ocupaciones(const QString &cadenaDatos, const QString &texto,
                                             bool crear, data::ErrorBd *error = nullptr);
    // Stores one occupation.
    static bool crearOcupacion(const QString &cadenaDatos, const QString &nombre,
                               data::ErrorBd *error = nullptr);

private:
    QVector<EntradaLista> m_remitido;
    QVector<EntradaLista> m_entidades;
    QVector<EntradaLista> m_eps;
};

} // namespace patients
