/*
 * Translates between the values of Arreglo and their object names. A single table, indexed by the
 * enumerator's numeric value, serves both directions: the reverse lookup is a hash built from it
 * on first use, so the two cannot disagree.
 */
#include "documents/ArreglosCampos.h"

#include <QHash>

#include <array>

namespace documents
{

namespace
{

// In the order of Arreglo.
const std::array<QString, 21> &nombresArreglos()
{
    static const std::array<QString, 21> nombres = {
        QStringLiteral("DocumentoOBJ_TTL"),      QStringLiteral("DocumentoOBJ_MCO"),
        QStringLiteral("DocumentoOBJ_ETQ"),      QStringLiteral("DocumentoOBJ_TXT"),
        QStringLiteral("DocumentoOBJ_MEM"),      QStringLiteral("DocumentoOBJ_NUM"),
        QStringLiteral("DocumentoOBJ_NUMup"),    QStringLiteral("DocumentoOBJ_NUMdw"),
        QStringLiteral("DocumentoOBJ_OSN"),      QStringLiteral("DocumentoOBJ_FCH"),
        QStringLiteral("DocumentoOBJ_FCHbtn"),   QStringLiteral("DocumentoOBJ_IMG"),
        QStringLiteral("DocumentoOBJ_LST"),      QStringLiteral("DocumentoOBJ_LSTbtn"),
        QStringLiteral("DocumentoOBJ_BBD"),      QStringLiteral("DocumentoOBJ_BBDbtn"),
        QStringLiteral("DocumentoOBJ_CAL"),      QStringLiteral("DocumentoOBJ_CALbtn"),
        QStringLiteral("DocumentoOBJ_VIEW"),     QStringLiteral("DocumentoLST_ListaLST"),
        QStringLiteral("DocumentoLST_FechaFCH"),
    };
    // Ties the table's length to FechaFCH having the value 20. It checks the count only: two names
    // swapped in the list would still compile and mislabel both arrays.
    static_assert(std::size_t(Arreglo::FechaFCH) + 1 == 21);
    return nombres;
}

} // namespace

QString nombreArreglo(Arreglo a)
{
    return nombresArreglos().at(std::size_t(a));
}

std::optional<Arreglo> arregloDeNombre(const QString &nombre)
{
    static const QHash<QString, Arreglo> porNombre = [] {
        QHash<QString, Arreglo> h;
        const auto &nombres = nombresArreglos();
        for (std::size_t i = 0; i < nombres.size(); ++i)
            h.insert(nombres[i], Arreglo(i));
        return h;
    }();
    // The match is exact and case-sensitive: "DocumentoOBJ_TXT" gives TXT, "documentoobj_txt"
    // gives nothing.
    const auto a = porNombre.constFind(nombre);
    return a == porNombre.constEnd() ? std::nullopt : std::optional<Arreglo>(*a);
}

} // namespace documents
