/*
 * Reads a catalogue table into an in-memory list, searches that list and looks for duplicate key
 * values in the store. Both reads go through consultarCon, which checks the table and column names
 * before they enter a statement. filtrar answers positions in the list cargar last read, so they
 * no longer hold after a new load; buscarRepetido asks the store afresh and does not use the list.
 */
#include "admin/CatalogoModelo.h"

#include "data/FilaRetenida.h"

#include "core/Regional.h"
#include "data/Bd.h"
#include "data/Errores.h"

#include <QCollator>
#include <QLocale>
#include <QSqlRecord>

#include <algorithm>

namespace admin
{

CatalogoModelo::CatalogoModelo(ParametrosCatalogo parametros) : m_p(std::move(parametros)) {}

data::ResultadoBd CatalogoModelo::consultarCon(data::Conexion &c, const QString &plantilla,
                                               const QStringList &nombres,
                                               const QVariantList &valores)
{
    // The main store's own tables are created with plain names, which
    // PostgreSQL folds to lower case: quoting them would no longer find them.
    // A name that keeps the rule (letters, digits, '_') cannot change a statement.
    QString sql = plantilla;
    // Each arg call fills the lowest-numbered marker left, wherever it appears, so the names must
    // come in marker order: in the list statement the third name, the flag column, lands both in
    // the SELECT and in COALESCE. A checked name has no '%', so it adds no marker of its own.
    for (const QString &nombre : nombres) {
        if (!data::Bd::identificadorValido(nombre)) {
            data::ResultadoBd r;
            r.error.numero = data::Errores::kNoEspecificado;
            r.error.descripcion = QStringLiteral("Nombre de tabla o columna no válido.");
            r.error.fuente = QStringLiteral("Clinara");
            r.error.detalle = plantilla;
            return r;
        }
        sql = sql.arg(nombre);
    }
    return c.consultar(sql, valores);
}

bool CatalogoModelo::cargar(const QString &cadena, data::ErrorBd *error)
{
    // True rows first; names are put in order below, with Spanish rules, so
    // that every store lists them alike.
    data::Conexion c(cadena);
    const data::ResultadoBd r = consultarCon(
        c, QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY COALESCE(%3, FALSE) DESC"),
        {m_p.columnaClave, m_p.columnaTexto, m_p.columnaBandera, m_p.tabla});
    if (!r.ok) {
        if (error)
            *error = r.error;
        return false;
    }
    QVector<FilaCatalogo> filas;
    filas.reserve(r.filas.size());
    for (const QSqlRecord &f : r.filas) {
        if (m_p.clavesOcultas.contains(f.value(0).toString()))
            continue;
        const QVariant bandera = f.value(2);
        filas.append(
            {f.value(0).toString(), f.value(1).toString(), !bandera.isNull() && bandera.toBool()});
    }
    // Numeric mode compares runs of digits as numbers: "Sala 2" comes before "Sala 10".
    QCollator orden{QLocale(QLocale::Spanish, QLocale::Colombia)};
    orden.setNumericMode(true);
    std::stable_sort(filas.begin(), filas.end(),
                     [&orden](const FilaCatalogo &a, const FilaCatalogo &b) {
                         if (a.bandera != b.bandera)
                             return a.bandera;
                         return orden.compare(a.texto, b.texto) < 0;
                     });
    m_lista = std::move(filas);
    return true;
}

QVector<int> CatalogoModelo::filtrar(const QString &texto) const
{
    const QString buscado = texto.trimmed();
    // A number is matched anywhere within the key: 12 finds keys 112 and 120, but not the name
    // "Sala 12" under key 5.
    const bool porClave = !buscado.isEmpty() && core::IsNumeric(buscado);
    QVector<int> r;
    r.reserve(m_lista.size());
    for (int i = 0; i < m_lista.size(); ++i) {
        const FilaCatalogo &f = m_lista.at(i);
        if (buscado.isEmpty() ||
            (porClave ? f.clave : f.texto).contains(buscado, Qt::CaseInsensitive))
            r.append(i);
    }
    return r;
}

bool CatalogoModelo::mismoValor(const QString &a, const QString &b)
{
    return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool CatalogoModelo::iguales(const QString &a, const QString &b) const
{
    return m_p.mismaClave ? m_p.mismaClave(a, b) : mismoValor(a, b);
}

CatalogoModelo::Repetido CatalogoModelo::buscarRepetido(data::Conexion &c, const QString &columna,
                                                        const QString &valor,
                                                        const data::FilaRetenida *propia,
                                                        QString *claveEncontrada,
                                                        data::ErrorBd *error) const
{
    // A column that is no key field answers No without a query.
    bool conocida = false;
    for (const CampoClave &k : m_p.claves)
        conocida = conocida || k.columna == columna;
    if (!conocida)
        return Repetido::No;
    // Every row is compared here rather than by the store: Unicode case
    // folding is the same on every store, and a catalogue is small.
    QStringList nombres{m_p.columnaClave, columna};
    // `es` tells the row by the values `propia` was read with, so the columns `propia` holds have
    // to be in the SELECT too.
    if (propia)
        for (const QString &n : propia->columnas())
            if (!nombres.contains(n))
                nombres << n;
    QStringList marcas;
    for (int i = 1; i <= nombres.size(); ++i)
        marcas << QStringLiteral("%") + QString::number(i);
    // With one extra column from `propia` this gives SELECT %1, %2, %3 FROM %4 WHERE %2 IS NOT
    // NULL: the table takes the last marker, and positions 0 and 1 stay the key and the checked
    // column, as the loop below expects.
    const QString plantilla = QStringLiteral("SELECT ") + marcas.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM %") + QString::number(nombres.size() + 1) +
                              QStringLiteral(" WHERE %2 IS NOT NULL");
    const data::ResultadoBd r = consultarCon(c, plantilla, nombres + QStringList{m_p.tabla});
    if (!r.ok) {
        if (error)
            *error = r.error;
        return Repetido::Error;
    }
    for (const QSqlRecord &f : r.filas) {
        const QString otro = f.value(1).toString();
        if (!iguales(otro, valor))
            continue;
        if (propia && propia->es(f))
            continue;
        // clavesOcultas is not consulted here: a key that is never listed still counts as taken.
        if (claveEncontrada)
            *claveEncontrada = f.value(0).toString();
        return Repetido::Si;
    }
    return Repetido::No;
}

} // namespace admin
