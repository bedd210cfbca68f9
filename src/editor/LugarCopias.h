#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace editor
{

struct ContenidoRecuperacion;

// Whether a recovery copy may go with an entry that is stored or discarded:
// only when the store has a place for everything it holds and, once its
// entry is stored, that entry holds a value wherever the copy holds one. A
// copy that fails either (a copy an earlier build kept beside the entry, one
// whose mark a folder or a person did not keep) would take values with it
// that nobody placed: such a copy is set aside instead
// (data::Recuperacion::retirarBase).
class LugarCopias
{
public:
    explicit LugarCopias(QString cadena) : m_cadena(std::move(cadena)) {}

    // True when every value of the copy at `ruta` names a field that keeps a
    // value in its structure as the store has it now, and is no longer than
    // a field holds, and its prescriptions are within what an entry holds;
    // and, when the store holds the entry the copy names, that entry has a
    // value in each field where the copy has one. False for a copy that
    // cannot be read, or when the store cannot be asked: nobody knows then
    // what it holds.
    bool cabe(const QString &ruta);

private:
    // Whether the stored entry the copy `c` names, if the store holds it,
    // has a value wherever `c` has one.
    bool guardadaLoTiene(const ContenidoRecuperacion &c);

    // The fields of `estructura` that keep a value; null when the store
    // cannot be asked.
    const QSet<QString> *campos(const QString &estructura);

    QString m_cadena;
    QHash<QString, QSet<QString>> m_campos;
};

} // namespace editor
