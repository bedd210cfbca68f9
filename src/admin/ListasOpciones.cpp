/*
 * Builds one flat table of rows for the drop-down fields of the options window and answers lookups
 * on it. cargar() has to run first: it puts in the fixed entries and the template names, then the
 * payer names read from the database. Rows of all lists share m_filas and are told apart by their
 * list number, so textos() and the two lookups scan it from the start and the row order is the
 * display order.
 */
#include "admin/ListasOpciones.h"

#include "patients/ListasPaciente.h"
#include "structures/PlantillaDocumento.h"

#include <QCollator>
#include <QLocale>
#include <QSqlRecord>

#include <algorithm>

namespace admin
{

namespace
{

// The patient form's own lists give the texts and codes of lists 6 to 8;
// here each starts with the empty entry, code 0, that means "no preset".
void agregarDePaciente(QVector<FilaListaOpciones> &filas, int lista, int listaPaciente)
{
    filas.append({lista, QString(), QStringLiteral("0")});
    const patients::ListasPaciente paciente;
    for (const patients::EntradaLista &e : paciente.entradas(listaPaciente))
        filas.append({lista, e.texto, e.codigo});
}

// The label is padded to two digits and the code is not: 5 gives "05 minutos" with code "5".
void agregarMinutos(QVector<FilaListaOpciones> &filas, int lista, std::initializer_list<int> mins)
{
    for (int m : mins)
        filas.append({lista, QStringLiteral("%1 minutos").arg(m, 2, 10, QLatin1Char('0')),
                      QString::number(m)});
}

// Numeric mode compares runs of digits by value, so "Nota 2" comes before "Nota 10". The stable
// sort leaves names that compare equal in their incoming order.
void ordenarEnEspanol(QStringList &nombres)
{
    QCollator orden{QLocale(QLocale::Spanish, QLocale::Colombia)};
    orden.setNumericMode(true);
    std::stable_sort(nombres.begin(), nombres.end(), [&orden](const QString &a, const QString &b) {
        return orden.compare(a, b) < 0;
    });
}

} // namespace

const char *const ListasOpciones::kSqlEntidades =
    "SELECT Nombre FROM Entidades WHERE Activo = ? ORDER BY Nombre";

QStringList ListasOpciones::plantillas(const QString &carpeta)
{
    QStringList r;
    // No folder means no templates: the current folder is never searched.
    // The templates every other list offers, whatever their structure.
    for (const structures::PlantillaListada &p : structures::plantillasDeLaCarpeta(carpeta))
        if (!p.nombre.contains(QLatin1Char(';')))
            r << p.nombre;
    ordenarEnEspanol(r);
    return r;
}

bool ListasOpciones::cargar(const QString &cadenaDatos, const QString &carpetaPlantillas,
                            data::ErrorBd *error)
{
    QVector<FilaListaOpciones> filas;
    filas.reserve(64);
    filas.append({1, QStringLiteral("Todos"), QStringLiteral("1")});
    filas.append({1, QString::fromUtf8("Específicos"), QStringLiteral("2")});
    agregarMinutos(filas, 3, {1, 2, 3, 4, 5, 10, 15, 20, 25, 30});
    for (const char *t : {"Automático", "Años", "Años , Meses", "Años , Meses, Días", "Meses",
                          "Meses , Días", "Días"})
        filas.append({4, QString::fromUtf8(t), QString()});
    agregarMinutos(filas, 5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    agregarDePaciente(filas, 6, 1);
    agregarDePaciente(filas, 7, 3);
    agregarDePaciente(filas, 8, 2);
    // Appended apart from the sorted names, so it stays the first entry of list 2.
    filas.append({2, QStringLiteral("(Sin plantilla)"), QString()});
    for (const QString &p : plantillas(carpetaPlantillas))
        filas.append({2, p, QString()});
    filas.append({9, QString(), QString()});

    // The table is replaced before the query runs. If the query fails, lists 1 to 8 are complete,
    // list 9 holds just its blank entry, and construida() is true although false is returned.
    m_filas = std::move(filas);
    m_construida = true;

    const QString sql = QString::fromLatin1(kSqlEntidades);
    const data::ResultadoBd r = data::Bd::consultar(cadenaDatos, sql, {true});
    if (!r.ok) {
        if (error)
            *error = r.error;
        return false;
    }
    QStringList nombres;
    nombres.reserve(r.filas.size());
    for (const QSqlRecord &f : r.filas)
        nombres << f.value(0).toString();
    // The same Spanish order on every store, as the payers window lists them.
    ordenarEnEspanol(nombres);
    for (const QString &n : std::as_const(nombres))
        m_filas.append({9, n, QString()});
    return true;
}

QStringList ListasOpciones::textos(int lista) const
{
    QStringList r;
    for (const FilaListaOpciones &f : m_filas)
        if (f.lista == lista)
            r << f.texto;
    return r;
}

// Rows of lists 2, 4 and 9 carry no code, so for them "" comes back whether or not the text was
// found.
QString ListasOpciones::funListaCodigo(int lista, const QString &texto) const
{
    for (const FilaListaOpciones &f : m_filas)
        if (f.lista == lista && f.texto == texto)
            return f.codigo;
    return QString();
}

// An empty code matches the first row stored without one: in list 4 it gives "Automático".
QString ListasOpciones::funListaTexto(int lista, const QString &codigo) const
{
    for (const FilaListaOpciones &f : m_filas)
        if (f.lista == lista && f.codigo == codigo)
            return f.texto;
    return QString();
}

} // namespace admin
