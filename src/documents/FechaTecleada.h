#pragma once

#include <QDate>
#include <QString>

namespace documents
{

// Digits a person types on an open calendar, as a date is written: day, month
// and year in the order the field's format shows them ("16/12/2026" in a
// "dd/mmm/yyyy" field, "2026-12-16" in a "yyyy-mm-dd" one), separated by "/",
// "-", "." or a blank, or run together ("16122026"). The date is the one they
// spell, or none while they spell none.
class FechaTecleada
{
public:
    // `formato`: the field's display pattern; an empty one shows dd/mm/yyyy.
    explicit FechaTecleada(const QString &formato = QString());

    // Takes a typed digit or separator; false for any other character, which
    // is not taken.
    bool agregar(QChar c);
    void borrarUltimo();
    void limpiar() { m_texto.clear(); }
    const QString &texto() const { return m_texto; }
    bool vacia() const { return m_texto.isEmpty(); }
    QDate fecha() const { return leer(m_texto, m_formato); }

    // The date `tecleado` spells in the order of `formato`; invalid when it
    // spells none (a part missing or too long, a day the month has not).
    static QDate leer(const QString &tecleado, const QString &formato);

private:
    QString m_formato;
    QString m_texto;
};

} // namespace documents
