#pragma once

#include "structures/TipoCampo.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace editor
{

struct ContenidoRecuperacion;

// Whether a recovery copy may go with an entry that is stored or discarded:
// only when the store has a place for everything it holds and, once its
// entry is stored, that entry holds what the copy holds (a value in each
// field where the copy has one, its text in a text field, its prescriptions). A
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
    // and, when the store holds the entry the copy names, that entry holds
    // what the copy holds. False for a copy that
    // cannot be read, or when the store cannot be asked: nobody knows then
    // what it holds.
    bool cabe(const QString &ruta);
    // How many copies cabe() refused: set aside, which the person is told.
    int rechazadas() const { return m_rechazadas; }

private:
    bool cabeSinContar(const QString &ruta);
    // Whether the stored entry the copy `c` at `ruta` names, if the store
    // holds it, has a value wherever `c` has one. A copy under another name
    // than the entry's newest (its own earlier typing is under that name)
    // was never in the window that stored it: the same value in each field
    // too, as a copy writes it, and each of its prescriptions.
    bool guardadaLoTiene(const QString &ruta, const ContenidoRecuperacion &c);
    // The name (base) the entry of `identidad` was last typed under in the
    // folder of `ruta`, of the account `autor`; read once.
    QString baseReciente(const QString &ruta, const QString &autor, const QString &identidad);

    // The fields of `estructura` that keep a value, each with its kind; null
    // when the store cannot be asked.
    const QHash<QString, structures::TipoCampo> *campos(const QString &estructura);

    QString m_cadena;
    QHash<QString, QHash<QString, structures::TipoCampo>> m_campos;
    QHash<QString, QString> m_basesRecientes;
    bool m_carpetaLeida = false;
    int m_rechazadas = 0;
};

} // namespace editor
