/*
 * Turns saved prescription texts from the database into the insertions an entry receives.
 * SeleccionPrescripciones reads them and keeps what the search shows and what is ticked; its
 * marcadas() has the form that ArregloPrescripciones::poner() takes, and the second class then
 * orders, numbers and joins them. Rows count from 1 for callers and from 0 in the vectors.
 * inserciones() only describes the changes; it does not touch the entry.
 */
#include "editor/PrescripcionesGuardadas.h"

#include "data/Bd.h"

#include <QSqlRecord>

namespace editor
{

namespace
{
const QString kSaltos = QStringLiteral("\r\n\r\n");
}

QString SeleccionPrescripciones::sqlTextos()
{
    // Owner NULL sorts first in a descending order on some servers and last
    // on others; sorting on the test itself puts shared texts last on all.
    return QStringLiteral("SELECT Nombre, Prescripcion, RegistroUsuario FROM PrescripcionesMedicas "
                          "WHERE RegistroUsuario = ? OR RegistroUsuario IS NULL "
                          "ORDER BY (RegistroUsuario IS NULL), RegistroUsuario DESC, Nombre");
}

bool SeleccionPrescripciones::leer(const QString &cadena, const QString &usuario,
                                   data::ErrorBd *error)
{
    const data::ResultadoBd r = data::Bd::consultar(cadena, sqlTextos(), {usuario});
    if (!r.ok) {
        if (error)
            *error = r.error;
        vaciar();
        return false;
    }
    QVector<TextoGuardado> textos;
    textos.reserve(r.filas.size());
    // Columns are read by position, in the order sqlTextos() selects them. The query lets through
    // only the account's texts and ownerless ones, so an owner that is not null means the
    // account's own.
    for (const QSqlRecord &f : r.filas)
        textos.append({f.value(0).toString(), f.value(1).toString(), !f.value(2).isNull()});
    cargar(textos);
    return true;
}

void SeleccionPrescripciones::cargar(const QVector<TextoGuardado> &textos)
{
    m_textos = textos;
    // The three vectors run side by side, so both sets of flags take the new size here; a reload
    // also drops the search and the ticks.
    m_visibles.fill(true, m_textos.size());
    m_marcadas.fill(false, m_textos.size());
}

bool SeleccionPrescripciones::buscar(const QString &busqueda)
{
    const bool activa = busquedaActiva(busqueda);
    // Ticks are left alone, so a ticked row stays chosen while hidden. Blanks around the words
    // count: " ab" does not find "Abc".
    for (int i = 0; i < m_textos.size(); ++i)
        m_visibles[i] = !activa || m_textos.at(i).nombre.contains(busqueda, Qt::CaseInsensitive);
    return activa;
}

void SeleccionPrescripciones::alternar(int fila)
{
    if (fila >= 1 && fila <= filas())
        m_marcadas[fila - 1] = !m_marcadas.at(fila - 1);
}

void SeleccionPrescripciones::reiniciar()
{
    m_visibles.fill(true);
    m_marcadas.fill(false);
}

QVector<TextoGuardado> SeleccionPrescripciones::marcadas() const
{
    QVector<TextoGuardado> r;
    for (int i = 0; i < m_textos.size(); ++i)
        if (m_marcadas.at(i))
            r.append(m_textos.at(i));
    return r;
}

void ArregloPrescripciones::poner(const QVector<TextoGuardado> &textos, bool prescripcionEnPagina)
{
    m_textos = textos;
    m_prescripcionEnPagina = prescripcionEnPagina;
}

int ArregloPrescripciones::mover(int desde, int hacia)
{
    // A move past either end leaves the order as it was: subir(1) asks for row 0 and gives back 1.
    if (desde < 1 || desde > filas() || hacia < 1 || hacia > filas())
        return desde;
    m_textos.move(desde - 1, hacia - 1);
    return hacia;
}

int ArregloPrescripciones::subir(int fila)
{
    return mover(fila, fila - 1);
}

int ArregloPrescripciones::bajar(int fila)
{
    return mover(fila, fila + 1);
}

bool ArregloPrescripciones::disponible(int opcion) const
{
    switch (opcion) {
    case 1:
        return true;
    case 2:
        return filas() >= 2;
    case 3:
        return m_prescripcionEnPagina;
    default:
        return false;
    }
}

bool ArregloPrescripciones::elegir(int opcion)
{
    if (!disponible(opcion))
        return false;
    m_opcion = opcion;
    return true;
}

QString ArregloPrescripciones::pieza(int fila) const
{
    const QString prefijo = m_numerar ? QString::number(fila) + QStringLiteral(". ") : QString();
    return prefijo + texto(fila).texto + kSaltos;
}

QString ArregloPrescripciones::bloque() const
{
    QString r;
    for (int j = 1; j <= filas(); ++j)
        r += pieza(j);
    return r;
}

QVector<InsercionPrescripcion> ArregloPrescripciones::inserciones(int prescripciones,
                                                                  const QString &textoActual) const
{
    QVector<InsercionPrescripcion> r;
    if (filas() == 0)
        return r;
    if (m_opcion == 2) {
        // With numbering on, each new prescription keeps its row's number, so the second starts
        // with "2. ".
        for (int j = 1; j <= filas(); ++j)
            r.append({texto(j).nombre, pieza(j), false});
    } else if (m_opcion == 3) {
        // The current text is sent back whole with the block after it, since this insertion
        // replaces the text.
        r.append({QString(), textoActual + kSaltos + bloque(), true});
    } else {
        // Several texts share a name made from the count: an entry with 3 prescriptions gets
        // "Prescripción No. 4".
        const QString nombre = filas() == 1 ? texto(1).nombre
                                            : QStringLiteral("Prescripción No. ") +
                                                  QString::number(prescripciones + 1);
        r.append({nombre, bloque(), false});
    }
    return r;
}

} // namespace editor
