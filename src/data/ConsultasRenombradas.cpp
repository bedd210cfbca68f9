#include "data/ConsultasRenombradas.h"

#include "data/Bd.h"
#include "data/ConsultaUsuario.h"
#include "data/DatosCampo.h"

#include <QHash>

namespace data
{
namespace ConsultasRenombradas
{

namespace
{

using ConsultaUsuario::ClasePieza;
using ConsultaUsuario::PiezaLeida;

// The name a server's store gives an identifier of a structure.
QString plegado(const QString &nombre)
{
    return Bd::nombreGuardado(nombre, QStringLiteral("QPSQL"));
}

// Words that never name a table or an alias where one could stand.
bool palabraClave(const QString &palabra)
{
    static const QSet<QString> palabras = {
        "where",        "join",        "inner",     "left",    "right",  "full",    "cross",
        "natural",      "on",          "using",     "order",   "group",  "having",  "limit",
        "offset",       "union",       "intersect", "except",  "window", "fetch",   "for",
        "lateral",      "tablesample", "and",       "or",      "not",    "is",      "in",
        "from",         "select",      "then",      "when",    "else",   "end",     "returning",
        "as",           "asc",         "desc",      "nulls",   "first",  "last",    "by",
        "between",      "like",        "ilike",     "similar", "escape", "collate", "distinct",
        "all",          "any",         "some",      "exists",  "case",   "with",    "recursive",
        "materialized", "values",      "null",      "true",    "false",  "into",    "only",
        "over",         "partition",   "filter",    "within",  "isnull", "notnull", "outer",
        "ordinality"};
    return palabras.contains(palabra.toLower());
}

// What one place of a renamed name becomes.
enum class Destino { Queda, Cambia, Dudosa };

// What a name before a point stands for in the query: a renamed table (its
// own name or an alias), another relation, or names the query gives itself
// (a subquery's, a WITH's, a function's, an expression's alias). A name
// given to more than one of these cannot be told.
struct Enlace {
    const TablaRenombrada *tabla = nullptr;
    bool otra = false;
    bool propia = false;
    bool varias = false;

    bool vacio() const { return !tabla && !otra && !propia && !varias; }
    bool dudoso() const { return varias || (tabla ? 1 : 0) + int(otra) + int(propia) > 1; }
};

// A query's reach for a name with no table before it: each SELECT (the
// query itself, a subquery, each branch of a UNION) sees the tables named in
// it and in those it is in. `propios`: it also has names of its own in FROM
// (a subquery, a WITH, a function), or it is the ORDER BY of a UNION, which
// names the columns of its result.
struct Ambito {
    int padre = -1;
    bool propios = false;
    bool conjunto = false;
};

class Lectura
{
public:
    Lectura(const QVector<PiezaLeida> &p, const QVector<TablaRenombrada> &tablas,
            const ColumnasAjenas &ajenas)
        : m_p(p), m_tablas(tablas), m_ajenas(ajenas)
    {
        leerAmbitos();
        leerNombresPropios();
        leerTablas();
        for (int k = 0; k < m_p.size(); ++k) {
            const int q = calificador(k);
            if (m_p.at(k).clase != ClasePieza::NombreCitado || q < 0)
                continue;
            const Enlace e = m_enlaces.value(visto(q));
            if (e.vacio() || (e.otra && !e.dudoso()))
                m_deOtra.insert(m_p.at(k).texto);
        }
    }

    // Whether the quoted name at `k` is one a renamed table or column had.
    bool enJuego(int k) const
    {
        const PiezaLeida &p = m_p.at(k);
        return p.clase == ClasePieza::NombreCitado && plegado(p.texto) != p.texto &&
               (m_tablasEnJuego.contains(p.texto) || m_columnasEnJuego.contains(p.texto));
    }

    Destino destino(int k) const
    {
        const QString &nombre = m_p.at(k).texto;
        const bool tabla = m_tablasEnJuego.contains(nombre);
        const bool columna = m_columnasEnJuego.contains(nombre);
        if (tabla && columna) {
            const Destino a = destinoTabla(k);
            return a == destinoColumna(k) ? a : Destino::Dudosa;
        }
        return tabla ? destinoTabla(k) : destinoColumna(k);
    }

    bool calificado(int k) const { return calificador(k) >= 0; }
    // Whether the query names a renamed table anywhere.
    bool nombraRenombrada() const { return !m_nombradas.isEmpty(); }
    // Whether it takes a renamed table's whole row ("row_to_json(v)",
    // "v::text"), whose field names change with the columns'.
    bool filaEntera() const
    {
        for (int k = 0; k < m_p.size(); ++k)
            if (esNombre(k) && !m_definidas.contains(k) && !simbolo(k + 1, '.') &&
                !simbolo(k - 1, '.') && !simbolo(k + 1, '(') && m_enlaces.value(visto(k)).tabla)
                return true;
        return false;
    }
    // A name before "(": a function's, never a column's.
    bool llamada(int k) const { return simbolo(k + 1, '('); }
    // The new names of the columns of the renamed tables the query names:
    // the old name each comes from.
    QHash<QString, QString> columnasNuevas() const
    {
        QHash<QString, QString> r;
        for (const auto &[t, ambito] : m_nombradas)
            for (const QString &c : t->columnas)
                if (plegado(c) != c)
                    r.insert(plegado(c), c);
        return r;
    }
    bool esNombre(int k) const
    {
        return k >= 0 && k < m_p.size() &&
               (m_p.at(k).clase == ClasePieza::Nombre ||
                m_p.at(k).clase == ClasePieza::NombreCitado);
    }
    // A name as the server took it before: quoted as written, plain folded.
    QString visto(int k) const
    {
        const PiezaLeida &p = m_p.at(k);
        return p.clase == ClasePieza::NombreCitado ? p.texto : plegado(p.texto);
    }

private:
    bool simbolo(int k, QChar c) const
    {
        return k >= 0 && k < m_p.size() && m_p.at(k).clase == ClasePieza::Simbolo &&
               m_p.at(k).texto == c;
    }
    bool palabra(int k, const char *texto) const
    {
        return k >= 0 && k < m_p.size() && m_p.at(k).clase == ClasePieza::Nombre &&
               m_p.at(k).texto.compare(QLatin1String(texto), Qt::CaseInsensitive) == 0;
    }
    // A name that may be a table or an alias: no key word of the grammar.
    bool nombreLibre(int k) const
    {
        return esNombre(k) &&
               (m_p.at(k).clase == ClasePieza::NombreCitado || !palabraClave(m_p.at(k).texto));
    }
    // The name before the point of a qualified name at `k`; -1 when none.
    int calificador(int k) const { return simbolo(k - 1, '.') && esNombre(k - 2) ? k - 2 : -1; }
    // The alias after what ends at `k` ("x", "AS x"); -1 when none.
    int aliasTras(int k) const
    {
        const int j = palabra(k + 1, "as") ? k + 2 : k + 1;
        return nombreLibre(j) && !simbolo(j + 1, '.') ? j : -1;
    }

    const TablaRenombrada *tablaDe(int k) const
    {
        if (!esNombre(k))
            return nullptr;
        const QString nombre = visto(k);
        for (const TablaRenombrada &t : m_tablas)
            if (t.antes == nombre)
                return &t;
        return nullptr;
    }

    void enlazar(const QString &nombre, const TablaRenombrada *tabla, bool otra, bool propia)
    {
        Enlace &e = m_enlaces[nombre];
        if (tabla && e.tabla && e.tabla != tabla)
            e.varias = true;
        e.tabla = tabla ? tabla : e.tabla;
        e.otra = e.otra || otra;
        e.propia = e.propia || propia;
    }

    void leerAmbitos()
    {
        m_ambitos = {Ambito{}};
        m_ambitoDe.fill(0, m_p.size());
        m_apertura.fill(-1, m_p.size());
        QVector<int> abiertas; // each open parenthesis
        QVector<int> antes;    // the reach before it
        int actual = 0;
        for (int k = 0; k < m_p.size(); ++k) {
            if (simbolo(k, '(')) {
                m_ambitoDe[k] = actual;
                abiertas << k;
                antes << actual;
                if (palabra(k + 1, "select") || palabra(k + 1, "with") ||
                    palabra(k + 1, "values")) {
                    m_subconsultas.insert(k);
                    m_ambitos << Ambito{actual, false, false};
                    actual = int(m_ambitos.size()) - 1;
                }
                continue;
            }
            if (simbolo(k, ')') && !abiertas.isEmpty()) {
                m_apertura[k] = abiertas.takeLast();
                actual = antes.takeLast();
            } else if (palabra(k, "union") || palabra(k, "intersect") || palabra(k, "except")) {
                m_ambitos << Ambito{m_ambitos.at(actual).padre, false, true};
                actual = int(m_ambitos.size()) - 1;
            } else if (palabra(k, "order") && m_ambitos.at(actual).conjunto) {
                // What follows orders the whole UNION by its result's names.
                m_ambitos << Ambito{m_ambitos.at(actual).padre, true, false};
                actual = int(m_ambitos.size()) - 1;
            }
            m_ambitoDe[k] = actual;
        }
    }

    // A WITH's names, the aliases of what a parenthesis closes (a subquery,
    // a function, an expression), and the reaches that hold such names in FROM.
    void leerNombresPropios()
    {
        for (int k = 0; k < m_p.size(); ++k) {
            if (!nombreLibre(k) ||
                !(palabra(k - 1, "with") || palabra(k - 1, "recursive") || simbolo(k - 1, ',')))
                continue;
            int j = k + 1;
            if (simbolo(j, '(')) {
                while (j < m_p.size() && m_apertura.at(j) != k + 1)
                    ++j;
                ++j;
            }
            if (!palabra(j, "as"))
                continue;
            ++j;
            if (palabra(j, "not"))
                ++j;
            if (palabra(j, "materialized"))
                ++j;
            if (m_subconsultas.contains(j)) {
                m_definiciones.insert(k);
                m_propios.insert(visto(k));
                enlazar(visto(k), nullptr, false, true);
            }
        }
        for (int k = 0; k < m_p.size(); ++k) {
            if (esNombre(k) && !m_definiciones.contains(k) && m_propios.contains(visto(k)))
                m_ambitos[m_ambitoDe.at(k)].propios = true;
            const int abre = simbolo(k, ')') ? m_apertura.at(k) : -1;
            if (abre < 0)
                continue;
            const int alias = aliasTras(k);
            if (alias >= 0)
                enlazar(visto(alias), nullptr, false, true);
            const auto enFrom = [this](int j) {
                return palabra(j, "from") || palabra(j, "join") || palabra(j, "lateral") ||
                       simbolo(j, ',');
            };
            // A function, its schema before it or not ("clinica.notas_de()").
            int funcion = abre - 1;
            while (esNombre(funcion) && simbolo(funcion - 1, '.') && esNombre(funcion - 2))
                funcion -= 2;
            const bool deFuncion = esNombre(abre - 1) && enFrom(funcion - 1);
            if ((m_subconsultas.contains(abre) && enFrom(abre - 1)) || deFuncion)
                m_ambitos[m_ambitoDe.at(k)].propios = true;
            // Its columns are in no catalogue the rewrite reads.
            m_funcionEnFrom = m_funcionEnFrom || deFuncion;
        }
    }

    // The renamed tables the query names, where, and every alias after a name.
    void leerTablas()
    {
        for (int k = 0; k < m_p.size(); ++k) {
            if (const TablaRenombrada *t = tablaDe(k)) {
                m_nombradas << qMakePair(t, m_ambitoDe.at(k));
                m_definidas.insert(k);
                enlazar(t->antes, t, false, false);
                for (const QString &c : t->columnas)
                    m_columnasEnJuego.insert(c);
                if (plegado(t->antes) != t->antes)
                    m_tablasEnJuego.insert(t->antes);
                const int alias = simbolo(k + 1, '.') ? -1 : aliasTras(k);
                // An alias that names the table's columns anew ("VIEJA" v(a, b)).
                if (alias >= 0)
                    m_definidas.insert(alias);
                if (alias >= 0 && simbolo(alias + 1, '('))
                    m_enlaces[visto(alias)].varias = true;
                else if (alias >= 0)
                    enlazar(visto(alias), t, false, false);
                continue;
            }
            if (!nombreLibre(k) || simbolo(k + 1, '.') || simbolo(k + 1, '('))
                continue;
            const int alias = aliasTras(k);
            if (alias >= 0 && !simbolo(alias + 1, '(') && !tablaDe(alias))
                enlazar(visto(alias), nullptr, !m_propios.contains(visto(k)),
                        m_propios.contains(visto(k)));
        }
    }

    // Whether another relation holding a column `nombre` is named in the
    // reach `ambito` (any reach when -1).
    bool otraCon(const QString &nombre, int ambito) const
    {
        const QSet<QString> relaciones = m_ajenas.value(nombre);
        if (relaciones.isEmpty())
            return false;
        for (int k = 0; k < m_p.size(); ++k)
            if (esNombre(k) && (ambito < 0 || m_ambitoDe.at(k) == ambito) &&
                relaciones.contains(visto(k)))
                return true;
        return false;
    }
    // Whether a relation of the query other than the renamed tables holding
    // the column `nombre` has a column of the name it takes: another table,
    // or another renamed table whose column of other letters takes it too.
    bool tomadoPorOtra(const QString &nombre) const
    {
        if (otraCon(plegado(nombre), -1))
            return true;
        for (const auto &[t, ambito] : m_nombradas)
            for (const QString &c : t->columnas)
                if (c != nombre && plegado(c) == plegado(nombre))
                    return true;
        return false;
    }
    // Every source of a column `nombre`, or of the name it takes, in the
    // query is a renamed table: each place that names it follows the renamed
    // column, whatever passes it on.
    bool libre(const QString &nombre) const
    {
        return !m_funcionEnFrom && !m_deOtra.contains(nombre) && !otraCon(nombre, -1) &&
               !tomadoPorOtra(nombre);
    }

    Destino destinoColumna(int k) const
    {
        const QString &nombre = m_p.at(k).texto;
        const int q = calificador(k);
        if (q >= 0) {
            const Enlace e = m_enlaces.value(visto(q));
            if (e.dudoso())
                return Destino::Dudosa;
            if (e.tabla)
                return e.tabla->columnas.contains(nombre) ? Destino::Cambia : Destino::Queda;
            if (e.vacio() || e.otra)
                return Destino::Queda;
            return libre(nombre) ? Destino::Cambia : Destino::Dudosa;
        }
        if (libre(nombre))
            return Destino::Cambia;
        // A field of an expression's row ("(x)."cA"") is no table's column.
        if (simbolo(k - 1, '.'))
            return Destino::Dudosa;
        // Where it stands, the name it takes would find another's column too.
        if (tomadoPorOtra(nombre))
            return Destino::Dudosa;
        // As the server looks for it: outward from where it stands, the
        // nearest reach holding it decides. A reach on the way, or that one,
        // holding the name it takes would take it after the rename.
        bool tomada = false;
        for (int s = m_ambitoDe.at(k); s >= 0; s = m_ambitos.at(s).padre) {
            if (m_ambitos.at(s).propios)
                return Destino::Dudosa;
            bool renombrada = false;
            for (const auto &[t, ambito] : m_nombradas)
                renombrada = renombrada || (ambito == s && t->columnas.contains(nombre));
            tomada = tomada || otraCon(plegado(nombre), s);
            if (otraCon(nombre, s))
                return renombrada ? Destino::Dudosa : Destino::Queda;
            if (renombrada)
                return tomada ? Destino::Dudosa : Destino::Cambia;
        }
        return Destino::Dudosa;
    }

    Destino destinoTabla(int k) const
    {
        const QString &nombre = m_p.at(k).texto;
        if (simbolo(k + 1, '('))
            return Destino::Dudosa;
        const int q = calificador(k);
        // After a table or an alias: a column so named, not the table.
        if (q >= 0 && !m_enlaces.value(visto(q)).vacio())
            return m_columnasEnJuego.contains(nombre) ? destinoColumna(k) : Destino::Queda;
        if (m_propios.contains(nombre) || otraCon(nombre, -1) || otraCon(plegado(nombre), -1))
            return Destino::Dudosa;
        return Destino::Cambia;
    }

    const QVector<PiezaLeida> &m_p;
    const QVector<TablaRenombrada> &m_tablas;
    const ColumnasAjenas &m_ajenas;
    QVector<Ambito> m_ambitos;
    QVector<int> m_ambitoDe;  // each piece's reach
    QVector<int> m_apertura;  // each ')' : its '('
    QSet<int> m_subconsultas; // each '(' that opens a SELECT, WITH or VALUES
    QSet<int> m_definiciones; // each name a WITH defines, where it does
    QSet<QString> m_propios;  // the names a WITH gives
    QHash<QString, Enlace> m_enlaces;
    // Each place a renamed table is named, and its reach.
    QVector<QPair<const TablaRenombrada *, int>> m_nombradas;
    QSet<QString> m_tablasEnJuego;
    QSet<QString> m_columnasEnJuego;
    // The renamed columns' names the query also gives after another table.
    QSet<QString> m_deOtra;
    // Where a renamed table, or its alias, is named as a table.
    QSet<int> m_definidas;
    // A function in FROM: columns no catalogue names.
    bool m_funcionEnFrom = false;
};

ConsultaRenombrada sinCambiar(const QString &consulta, const QString &motivo)
{
    ConsultaRenombrada r;
    r.estado = ConsultaRenombrada::Estado::SinCambiar;
    r.antes = r.ahora = consulta;
    r.motivo = motivo;
    return r;
}

} // namespace

ConsultaRenombrada renombrar(const QString &consulta, const QVector<TablaRenombrada> &tablas,
                             const ColumnasAjenas &ajenas)
{
    ConsultaRenombrada r;
    r.antes = r.ahora = consulta;
    if (tablas.isEmpty())
        return r;
    QVector<PiezaLeida> piezas;
    QString error;
    if (!ConsultaUsuario::leerPiezas(consulta, true, ConsultaUsuario::Dialecto::Postgresql, piezas,
                                     &error))
        return sinCambiar(consulta, "el programa no la puede leer (" + error + ")");
    const Lectura lectura(piezas, tablas, ajenas);
    // A NATURAL join pairs the columns of one name, which the query does not
    // write: a renamed column's new name may pair where its old one did not.
    if (lectura.nombraRenombrada())
        for (const PiezaLeida &p : std::as_const(piezas))
            if (p.clase == ClasePieza::Nombre &&
                p.texto.compare(QLatin1String("natural"), Qt::CaseInsensitive) == 0)
                return sinCambiar(consulta, QStringLiteral("une tablas con NATURAL, por los "
                                                           "nombres de sus columnas"));
    if (lectura.filaEntera())
        return sinCambiar(consulta, QStringLiteral("toma la fila entera de una tabla renombrada"));
    QVector<int> cambios;
    QHash<QString, QString> nuevos; // each new name: the old one it comes from
    for (int k = 0; k < piezas.size(); ++k) {
        if (!lectura.enJuego(k))
            continue;
        const QString &nombre = piezas.at(k).texto;
        switch (lectura.destino(k)) {
        case Destino::Dudosa:
            return sinCambiar(consulta, QString("no se puede saber en cada lugar si \"%1\" nombra "
                                                "lo que cambió de nombre u otra cosa")
                                            .arg(nombre));
        case Destino::Cambia:
            if (nuevos.value(plegado(nombre), nombre) != nombre)
                return sinCambiar(consulta,
                                  QString("\"%1\" y \"%2\" se llamarían igual, %3")
                                      .arg(nuevos.value(plegado(nombre)), nombre, plegado(nombre)));
            nuevos.insert(plegado(nombre), nombre);
            cambios << k;
            break;
        case Destino::Queda:
            break;
        }
    }
    // A new name the query already gives something where no table stands
    // before it would find two things, or the other: a name it writes
    // itself, or a renamed column's that the query did not name, which the
    // rename alone brings where the name stands.
    QHash<QString, QString> llegan = lectura.columnasNuevas();
    llegan.insert(nuevos);
    for (int k = 0; k < piezas.size(); ++k)
        if (lectura.esNombre(k) && !lectura.calificado(k) && !lectura.llamada(k) &&
            !cambios.contains(k) && llegan.contains(lectura.visto(k)))
            return sinCambiar(consulta, QString("ya nombra %1, el nombre nuevo de \"%2\"")
                                            .arg(lectura.visto(k), llegan.value(lectura.visto(k))));
    if (cambios.isEmpty())
        return r;
    // From the end, so that each place still stands where it was read.
    for (auto k = cambios.crbegin(); k != cambios.crend(); ++k)
        r.ahora.replace(piezas.at(*k).inicio, piezas.at(*k).largo,
                        '"' + plegado(piezas.at(*k).texto) + '"');
    r.estado = ConsultaRenombrada::Estado::Reescrita;
    return r;
}

ConsultaRenombrada renombrarDatos(const QString &datos, const QVector<TablaRenombrada> &tablas,
                                  const ColumnasAjenas &ajenas, bool filaAntigua)
{
    ConsultaRenombrada r;
    r.datos = datos;
    const DatosCampo::DatosLeidos leidos = DatosCampo::leerDatos(datos);
    QString configuracion = datos;
    int inicio = 0;
    if (!filaAntigua) {
        if (leidos.forma != DatosCampo::DatosLeidos::Forma::Actual)
            return r;
        configuracion = leidos.configuracion;
        inicio = leidos.inicioConfiguracion;
    }
    const DatosCampo::ConfiguracionLista config = DatosCampo::leerConfiguracionLista(configuracion);
    if (!config.principal)
        return r;
    r = renombrar(config.consulta, tablas, ajenas);
    r.datos = datos;
    r.datos.replace(inicio, config.consulta.size(), r.ahora);
    return r;
}

} // namespace ConsultasRenombradas
} // namespace data
