#include "ui/AjusteIdentidad.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>
#include <QtMath>

#include <algorithm>
#include <memory>

namespace ui
{

namespace
{

constexpr double kHolgura = 0.01;

const QChar kSuspensivos(0x2026);

class Ajuste
{
public:
    Ajuste(const QFont &fuente, const CajaIdentidad &c) : m_fuente(fuente), m_c(c)
    {
        m_opcion.setWrapMode(QTextOption::WordWrap);
    }

    // Whether `texto` fits at `pixeles` on at most `maximo` lines, keeping
    // `margen` blanks' room at its side.
    bool cabe(const QString &texto, int pixeles, int maximo = 0, double margen = 0) const
    {
        std::vector<double> limites;
        const auto layout = crear(texto, pixeles, limites);
        const int lineas = layout->lineCount();
        if (lineas == 0)
            return true;
        if (maximo > 0 && lineas > maximo)
            return false;
        if (mostradas(limites) < lineas)
            return false;
        // A lone line may hang its descent below the box, but not its baseline.
        if (lineas == 1 && !m_c.alturaEntera &&
            layout->lineAt(0).ascent() > m_c.caja.height() + kHolgura)
            return false;
        const double blanco =
            margen * QFontMetricsF(layout->font()).horizontalAdvance(QLatin1Char(' '));
        for (int i = 0; i < lineas; ++i) {
            const QTextLine l = layout->lineAt(i);
            if (l.naturalTextWidth() + blanco > m_c.caja.width() + kHolgura)
                return false;
            // A break inside a word (after a hyphen, say) splits it in two.
            if (i > 0 && !texto.at(l.textStart() - 1).isSpace())
                return false;
        }
        return true;
    }

    // The largest size from `bajo` to `alto` at which `texto` fits, or 0.
    int mayor(const QString &texto, int bajo, int alto, int maximo, double margen) const
    {
        int mejor = 0;
        while (bajo <= alto) {
            const int medio = (bajo + alto) / 2;
            if (cabe(texto, medio, maximo, margen)) {
                mejor = medio;
                bajo = medio + 1;
            } else {
                alto = medio - 1;
            }
        }
        return mejor;
    }

    // The most words of `palabras` that fit at `pixeles` with "…" after the
    // last, or the empty text when not even the first does.
    QString cortado(const QStringList &palabras, int pixeles) const
    {
        for (qsizetype k = palabras.size() - 1; k >= 1; --k) {
            const QString s = palabras.mid(0, k).join(QLatin1Char(' ')) + kSuspensivos;
            if (cabe(s, pixeles))
                return s;
        }
        return QString();
    }

private:
    std::unique_ptr<QTextLayout> crear(const QString &texto, int pixeles,
                                       std::vector<double> &limites) const
    {
        QFont f = m_fuente;
        f.setPixelSize(std::max(1, pixeles));
        auto layout = std::make_unique<QTextLayout>(texto, f);
        layout->setTextOption(m_opcion);
        limites.assign(1, 0.0);
        double y = 0;
        layout->beginLayout();
        for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine()) {
            l.setLineWidth(qMax(1.0, m_c.caja.width()));
            l.setPosition(QPointF(0, y));
            y += l.height();
            limites.push_back(y);
        }
        layout->endLayout();
        return layout;
    }

    // The lines shown from the top of the box.
    int mostradas(const std::vector<double> &limites) const
    {
        if (!m_c.alturaEntera)
            return lineasVisibles(limites, m_c.caja.height());
        int n = 0;
        while (n + 1 < int(limites.size()) &&
               limites[size_t(n + 1)] <= m_c.caja.height() + kHolgura)
            ++n;
        return n;
    }

    QFont m_fuente;
    CajaIdentidad m_c;
    QTextOption m_opcion;
};

} // namespace

int lineasVisibles(const std::vector<double> &limites, double alto)
{
    int n = 0;
    while (n + 1 < int(limites.size()) && (n == 0 || limites[size_t(n + 1)] <= alto + kHolgura))
        ++n;
    return n;
}

TextoAjustado ajustarIdentidad(const QString &texto, const QFont &fuente, const CajaIdentidad &c)
{
    const int disenado = fuente.pixelSize();
    TextoAjustado r{texto, disenado, false};
    if (disenado <= 0 || texto.isEmpty())
        return r;
    const Ajuste a(fuente, c);
    if (a.cabe(texto, disenado))
        return r;
    const int piso = std::clamp(c.piso, 1, disenado);
    // A shrunk text keeps a blank's room at its side, so that it never runs
    // into the label beside it ("…de edadBogotá").
    if ((r.pixeles = a.mayor(texto, piso, disenado - 1, 0, 1)))
        return r;
    // Whole on two lines rather than cut on one.
    const int dos = std::clamp(c.pisoDosLineas, 1, piso);
    if (dos < piso && (r.pixeles = a.mayor(texto, dos, piso - 1, 2, 1)))
        return r;
    const QStringList palabras = texto.simplified().split(QLatin1Char(' '));
    if (palabras.size() == 1) {
        // A single word has nothing to leave out: it shrinks until it fits.
        r.pixeles = std::max(1, a.mayor(texto, 1, piso - 1, 0, 0));
        r.bajoPiso = true;
        return r;
    }
    r.acortado = true;
    r.pixeles = piso;
    r.texto = a.cortado(palabras, piso);
    if (!r.texto.isEmpty())
        return r;
    // Not even the first word and the mark fit at the floor: smaller still,
    // for a label with no whole word says nothing.
    const QString primera = palabras.constFirst() + kSuspensivos;
    r.bajoPiso = true;
    r.pixeles = std::max(1, a.mayor(primera, 1, piso - 1, 0, 0));
    r.texto = a.cortado(palabras, r.pixeles);
    if (r.texto.isEmpty())
        r.texto = primera;
    return r;
}

} // namespace ui
