/*
 * Keeps the catalogue of prescription texts in the PrescripcionesMedicas table, where a NULL
 * RegistroUsuario marks a text as shared. Loading yields a sorted list of keys, names and owners;
 * the full text is fetched separately by key. A change or deletion goes through a retained row
 * built from the key and the values last read, and is limited to texts that are the user's own or
 * shared. Names and texts pass through the same normalisation whether inserted or updated.
 */
#include "prescriptions/AlmacenPrescripciones.h"

#include "core/TextoFecha.h"
#include "data/Errores.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>

namespace prescriptions
{

namespace AlmacenPrescripciones
{

namespace
{

QVariant nulable(const QString &texto)
{
    return texto.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto);
}

// The owner bound for `usuario`'s save: NULL for a shared text.
QVariant duenoDe(const QString &usuario, const FichaPrescripcion &ficha)
{
    return ficha.compartida ? QVariant(QMetaType(QMetaType::QString)) : QVariant(usuario);
}

QVariant nombreLigado(const FichaPrescripcion &ficha)
{
    return nulable(nombreGuardado(ficha.nombre));
}

// A text of blanks alone is stored as NULL, but the trimming serves only that test: " 1 tableta "
// keeps its outer blanks.
QVariant textoLigado(const FichaPrescripcion &ficha)
{
    const QString texto = textoGuardado(ficha.texto);
    return texto.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(texto);
}

// Keys travel as strings in the program and are bound as integers; toLongLong gives 0 for a string
// that isn't a number.
QVariant claveLigada(const QString &clave)
{
    return clave.toLongLong();
}

} // namespace

// Null characters are removed before capitalising, so the name returned is the one that is bound
// for storage, except that an empty result is bound as NULL.
QString nombreGuardado(const QString &nombre)
{
    return core::funTextoCapitalizar(QString(nombre).remove(QChar(0)));
}

QString textoGuardado(const QString &texto)
{
    return QString(texto).remove(QChar(0));
}

// On a failed query `filas` keeps its previous contents; on success it is replaced whole.
data::ResultadoBd cargar(const QString &cadena, const QString &usuario,
                         QVector<FilaPrescripcion> *filas)
{
    const QString sql =
        "SELECT PrescripcionMedicaNo, Nombre, RegistroUsuario FROM PrescripcionesMedicas "
        "WHERE RegistroUsuario = ? OR RegistroUsuario IS NULL "
        "ORDER BY (RegistroUsuario IS NULL), RegistroUsuario DESC";
    data::ResultadoBd r = data::Bd::consultar(cadena, sql, {usuario});
    if (!r.ok)
        return r;
    // Pairs each row with its collation key, so that key is worked out once per row and not again
    // at every comparison of the sort.
    struct Ordenable {
        FilaPrescripcion fila;
        QCollatorSortKey llave;
    };
    QCollator orden{QLocale(QLocale::Spanish, QLocale::Colombia)};
    orden.setCaseSensitivity(Qt::CaseInsensitive);
    QVector<Ordenable> leidas;
    leidas.reserve(r.filas.size());
    for (const QSqlRecord &f : r.filas) {
        FilaPrescripcion fila{f.value(0).toString(), f.value(1).toString(),
                              f.value(2).isNull() ? QString() : f.value(2).toString()};
        leidas.append({fila, orden.sortKey(fila.nombre)});
    }
    // Own texts before shared ones; names in Spanish order inside each group.
    std::stable_sort(leidas.begin(), leidas.end(), [](const Ordenable &a, const Ordenable &b) {
        // An empty owner stands for the NULL read above, that is, a shared text.
        const bool compartidaA = a.fila.dueno.isEmpty();
        const bool compartidaB = b.fila.dueno.isEmpty();
        // With different groups, `a` goes first exactly when `b` is the shared one: an own "Zinc"
        // comes before a shared "Aspirina". The names are compared only within one group, and
        // equal names keep the order the query gave them.
        if (compartidaA != compartidaB)
            return compartidaB;
        return a.llave.compare(b.llave) < 0;
    });
    filas->clear();
    filas->reserve(leidas.size());
    for (const Ordenable &o : leidas)
        filas->append(o.fila);
    return r;
}

// Three outcomes: a failed query (`r.ok` false), a text gone or no longer visible (`r.ok` true,
// `hallada` false) and a text found. `ficha` is written only in the last.
data::ResultadoBd leer(const QString &cadena, const QString &usuario, const QString &clave,
                       FichaPrescripcion *ficha, bool *hallada)
{
    // The list a key came from may be stale: a text its owner made private
    // since then is read as gone, not shown to another user.
    data::ResultadoBd r = data::Bd::consultar(
        cadena,
        "SELECT Nombre, Prescripcion, RegistroUsuario FROM PrescripcionesMedicas "
        "WHERE PrescripcionMedicaNo = ? AND (RegistroUsuario = ? OR RegistroUsuario IS NULL)",
        {claveLigada(clave), usuario});
    *hallada = r.ok && !r.vacio();
    if (*hallada) {
        const QSqlRecord &f = r.filas.first();
        ficha->nombre = f.value(0).toString();
        ficha->texto = f.value(1).toString();
        ficha->compartida = f.value(2).isNull();
    }
    return r;
}

// It runs as a query because RETURNING hands back a row. `clave` is set only on success.
data::ResultadoBd insertar(const QString &cadena, const QString &usuario,
                           const FichaPrescripcion &ficha, QString *clave)
{
    // The key comes back from the insert itself: reading the highest key
    // afterwards could find another computer's text.
    data::ResultadoBd r = data::Bd::consultar(
        cadena,
        "INSERT INTO PrescripcionesMedicas (Nombre, Prescripcion, RegistroUsuario) "
        "VALUES (?, ?, ?) RETURNING PrescripcionMedicaNo",
        {nombreLigado(ficha), textoLigado(ficha), duenoDe(usuario, ficha)});
    // An insert that reports success without a row leaves no key to go on with, so it is turned
    // into an error before first() is called on an empty list.
    if (r.ok && r.vacio()) {
        r.ok = false;
        r.error.numero = data::Errores::kAplicacion;
        r.error.descripcion = "El almacén no devolvió el número de la prescripción guardada.";
        r.error.fuente = "PrescripcionesMedicas";
    }
    if (r.ok)
        *clave = r.filas.first().value(0).toString();
    return r;
}

// Name and text must be passed as they were read, not as edited since, because they identify the
// row's earlier state.
data::FilaRetenida filaPrescripcion(const QString &clave, const QString &nombreLeido,
                                    const QString &textoLeido)
{
    return data::FilaRetenida(QStringLiteral("PrescripcionesMedicas"))
        .con(QStringLiteral("PrescripcionMedicaNo"), claveLigada(clave))
        .con(QStringLiteral("Nombre"), nombreLeido)
        .con(QStringLiteral("Prescripcion"), textoLeido);
}

namespace
{

// The texts `usuario` may change or delete: their own and the shared ones.
const char *const kSuya = "RegistroUsuario = ? OR RegistroUsuario IS NULL";

} // namespace

// The owner is rewritten on each save: unmarking a shared text makes it `usuario`'s own, and
// marking an own one as shared clears its owner. The three values follow the order of the
// placeholders, and the last list fills the one in the ownership condition.
data::ResultadoBd actualizar(const QString &cadena, const QString &usuario,
                             const data::FilaRetenida &fila, const FichaPrescripcion &ficha)
{
    return fila.actualizar(cadena,
                           QStringLiteral("Nombre = ?, Prescripcion = ?, RegistroUsuario = ?"),
                           {nombreLigado(ficha), textoLigado(ficha), duenoDe(usuario, ficha)},
                           QString::fromLatin1(kSuya), {usuario});
}

data::ResultadoBd eliminar(const QString &cadena, const QString &usuario,
                           const data::FilaRetenida &fila)
{
    return fila.eliminar(cadena, QString::fromLatin1(kSuya), {usuario});
}

} // namespace AlmacenPrescripciones

// Returns positions in `filas`, not keys, in the same order, so they hold only until that list is
// reloaded. A blank search matches every row. Case is ignored but accents are not: "acido" does
// not find "Ácido".
QVector<int> filtrarPrescripciones(const QVector<FilaPrescripcion> &filas, const QString &buscar)
{
    const QString texto = buscar.trimmed();
    QVector<int> halladas;
    halladas.reserve(filas.size());
    for (int i = 0; i < filas.size(); ++i)
        if (texto.isEmpty() || filas.at(i).nombre.contains(texto, Qt::CaseInsensitive))
            halladas.append(i);
    return halladas;
}

} // namespace prescriptions
