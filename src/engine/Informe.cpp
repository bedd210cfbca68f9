/*
 * Holds the report model's lookups and the rules that turn a control's face and a bound value into
 * a font and a text. Bands sit in layout order and are found by number or type; each band finds
 * its controls through a hash from name to position. Lookups that find nothing return nullptr, so
 * callers test the result before changing a control.
 */
#include "engine/Informe.h"

#include "core/LecturaImagen.h"
#include "ui/Twips.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace engine
{

bool Control::cargarImagen(const QString &ruta, QString *error)
{
    if (ruta.isEmpty()) {
        imagen = QImage();
        return true;
    }
    const core::LecturaImagen leida = core::leerImagen(ruta, data::Lectura::Enlace::Compartida);
    if (leida.imagen.isNull()) {
        if (error)
            *error = core::motivoImagen(leida, ruta);
        return false;
    }
    imagen = leida.imagen;
    return true;
}

Control &Banda::agregar(const Control &c)
{
    // The size before the push is the new control's position. Positions, unlike pointers, stay
    // right when a band is copied. A repeated name overwrites its entry: the lookup then finds the
    // later control, while the earlier one stays in controles().
    m_indice.insert(c.nombre, m_controles.size());
    m_controles.push_back(c);
    return m_controles.back();
}

Control *Banda::control(const QString &nombre)
{
    auto it = m_indice.constFind(nombre);
    return it == m_indice.constEnd() ? nullptr : &m_controles[*it];
}

const Control *Banda::control(const QString &nombre) const
{
    auto it = m_indice.constFind(nombre);
    return it == m_indice.constEnd() ? nullptr : &m_controles[*it];
}

Banda &Informe::agregarBanda(const QString &nombre, TipoBanda tipo, int alto)
{
    m_bandas.emplace_back(nombre, tipo, alto);
    return m_bandas.back();
}

Banda *Informe::banda(int k)
{
    // The lower bound is tested before the cast to size_t, so 0 and negative numbers give nullptr
    // instead of a huge index.
    return k >= 1 && k <= int(m_bandas.size()) ? &m_bandas[size_t(k - 1)] : nullptr;
}

const Banda *Informe::banda(int k) const
{
    return k >= 1 && k <= int(m_bandas.size()) ? &m_bandas[size_t(k - 1)] : nullptr;
}

const Banda *Informe::banda(TipoBanda tipo) const
{
    for (const Banda &b : m_bandas)
        if (b.tipo() == tipo)
            return &b;
    return nullptr;
}

Control *Informe::control(int k, const QString &nombre)
{
    Banda *b = banda(k);
    return b ? b->control(nombre) : nullptr;
}

Control *Informe::control(const QString &nombre)
{
    for (Banda &b : m_bandas)
        if (Control *c = b.control(nombre))
            return c;
    return nullptr;
}

void Informe::fijarFilas(const QVector<QSqlRecord> &filas)
{
    m_filas = filas;
    // Set even for an empty list: a layout bound to zero rows is not the same as one never bound.
    m_enlazado = true;
}

QFont Informe::fuenteDe(const Control &c) const
{
    return fuenteTwips(c.fuente.value_or(m_fuente));
}

QFont fuenteTwips(const Fuente &f)
{
    instalarSustituciones();
    QString familia = f.nombre;
    // The suffix is dropped because the weight comes from f.peso alone; a name such as "Open Sans
    // Light" with peso 700 draws bold.
    if (familia.startsWith(QLatin1String("Open Sans")))
        familia = QStringLiteral("Open Sans");
    QFont q(familia);
    // 9.75 points become 195 pixels, one per twip. The floor of 1 is there because Qt does not
    // accept a pixel size of zero or less.
    q.setPixelSize(qMax(1, qRound(f.puntos * ui::Twips::porPunto)));
    q.setWeight(QFont::Weight(qBound(100, f.peso, 900)));
    q.setItalic(f.cursiva);
    q.setUnderline(f.subrayada);
    q.setStrikeOut(f.tachada);
    q.setHintingPreference(QFont::PreferNoHinting);
    // Text is set without pair kerning, as the layouts were designed.
    q.setKerning(false);
    q.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::PreferQuality));
    return q;
}

void instalarSustituciones()
{
    // The static's initializer runs once per process. fuenteTwips calls this before it builds a
    // font, so its callers need no setup of their own.
    static const bool hecho = [] {
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
        return true;
    }();
    Q_UNUSED(hecho);
}

QString textoValor(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDateTime:
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    default:
        break;
    }
    // SQLite hands dates back as ISO text.
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[ T]00:00(?::00(?:\\.0+)?)?)?$"));
    const QString texto = v.toString();
    const auto m = iso.match(texto);
    // "2024-03-05" and "2024-03-05 00:00:00" both print as 05/03/2024. "2024-03-05 14:30" does not
    // match, and "2024-02-30" matches but is no valid date, so both print unchanged.
    if (m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    return texto;
}

} // namespace engine
