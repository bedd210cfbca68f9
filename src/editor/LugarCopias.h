#pragma once

#include <QHash>
#include <QSet>
#include <QString>

namespace editor
{

// Whether a recovery copy may go with an entry that is stored or discarded:
// only when the store has a place for everything it holds. A copy whose
// values have none (a copy an earlier build kept beside the entry, one whose
// mark a folder did not keep) would take them with it: such a copy is set
// aside instead (data::Recuperacion::retirarBase).
class LugarCopias
{
public:
    explicit LugarCopias(QString cadena) : m_cadena(std::move(cadena)) {}

    // True when every value of the copy at `ruta` names a field that keeps a
    // value in its structure as the store has it now, and is no longer than
    // a field holds, and its prescriptions are within what an entry holds.
    // False for a copy that cannot be read, or when the store cannot be
    // asked: nobody knows then what it holds.
    bool cabe(const QString &ruta);

private:
    // The fields of `estructura` that keep a value; null when the store
    // cannot be asked.
    const QSet<QString> *campos(const QString &estructura);

    QString m_cadena;
    QHash<QString, QSet<QString>> m_campos;
};

} // namespace editor
