/*
 * Converts the documents preference between its stored text and the lists shown to the user.
 * leer() gives the mode and pairs, which ofrecidos() matches against the active structures for the
 * menus and colocar() arranges for the options list. componer() turns that list back into text,
 * and tituloNoGuardable() should be asked first, because a title holding the separator would split
 * on reading. The functions keep no state between calls.
 */
#include "core/DocumentosMostrar.h"

namespace core
{
namespace DocumentosMostrar
{

namespace
{

const QChar kSeparadorMostrar(QLatin1Char(';'));

int posicionDelTitulo(const QVector<Documento> &lista, const QString &titulo)
{
    for (int i = 0; i < lista.size(); ++i)
        if (lista.at(i).titulo == titulo)
            return i;
    return -1;
}

// Shared by componer() and tituloNoGuardable(), so the check covers exactly the rows that get
// written.
bool tomadoAlComponer(bool todos, const Documento &d)
{
    return todos ? !d.plantilla.isEmpty() : d.marcado;
}

} // namespace

Preferencia leer(const QStringList &partes)
{
    Preferencia p;
    p.modo = partes.value(0);
    for (int i = 1; i < partes.size(); i += 2)
        p.pares.append({partes.at(i), partes.value(i + 1)});
    return p;
}

Preferencia leer(const QString &valor)
{
    return leer(valor.split(kSeparadorMostrar));
}

QVector<Documento> ofrecidos(const Preferencia &p, const QVector<Estructura> &activas)
{
    QVector<Documento> r;
    if (p.todos()) {
        for (const Estructura &e : activas) {
            QString plantilla;
            // The first pair with the title decides the template.
            for (const Par &par : p.pares) {
                if (par.titulo == e.titulo) {
                    plantilla = par.plantilla;
                    break;
                }
            }
            r.append({e.documento, e.titulo, plantilla, true});
        }
        return r;
    }
    for (const Par &par : p.pares) {
        for (const Estructura &e : activas) {
            if (e.titulo == par.titulo) {
                r.append({e.documento, e.titulo, par.plantilla, true});
                break;
            }
        }
    }
    return r;
}

QVector<Documento> colocar(const Preferencia &p, const QVector<Estructura> &activas)
{
    QVector<Documento> lista;
    lista.reserve(activas.size());
    for (const Estructura &e : activas)
        lista.append({e.documento, e.titulo, QString(), p.todos()});
    int posicion = 0;
    for (const Par &par : p.pares) {
        const int i = posicionDelTitulo(lista, par.titulo);
        if (i < 0)
            continue;
        if (p.todos()) {
            lista[i].plantilla = par.plantilla;
            continue;
        }
        // `posicion` counts the rows already moved to the front. With structures A, B, C and pairs
        // C, A the list becomes C, A, B.
        Documento d = lista.takeAt(i);
        d.plantilla = par.plantilla;
        d.marcado = true;
        // The limit matters when a title is named twice: with the single row A and pairs A, A, the
        // second insert would aim at 1 in a list just emptied.
        lista.insert(qMin(posicion, int(lista.size())), d);
        ++posicion;
    }
    return lista;
}

QString componer(const QString &modo, const QVector<Documento> &lista)
{
    const bool todos = modo == QLatin1String(kTodos);
    QString valor = modo;
    for (const Documento &d : lista)
        if (tomadoAlComponer(todos, d))
            valor += kSeparadorMostrar + d.titulo + kSeparadorMostrar + d.plantilla;
    return valor;
}

QString tituloNoGuardable(const QString &modo, const QVector<Documento> &lista)
{
    const bool todos = modo == QLatin1String(kTodos);
    for (const Documento &d : lista)
        if (tomadoAlComponer(todos, d) && d.titulo.contains(kSeparadorMostrar))
            return d.titulo;
    return QString();
}

} // namespace DocumentosMostrar
} // namespace core
