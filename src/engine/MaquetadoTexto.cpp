/*
 * Turns a control's text into wrapped lines and the heights where they begin and end.
 * maquetarTexto unifies the line breaks, then either shrinks an identity text into its box or
 * wraps the text at its design size. A text with placeholders is measured with 99 for both page
 * numbers and wrapped again by maquetarEnPagina once the real ones are known. Both routes end in
 * Maquetador::crear, which fills the layout and its boundaries together.
 */
#include "engine/MaquetadoTexto.h"

#include "ui/AjusteIdentidad.h"
#include "ui/Twips.h"

#include <QTextOption>
#include <QtMath>

#include <algorithm>

namespace engine::motor
{

namespace
{

// These four codes must stay the same as those expandirMarcadores replaces; one known there but
// not here would be printed unexpanded.
bool tieneMarcadores(const QString &t)
{
    return t.contains(QLatin1String("%p")) || t.contains(QLatin1String("%P")) ||
           t.contains(QLatin1String("%d")) || t.contains(QLatin1String("%t"));
}

Qt::Alignment alineacionQt(Alineacion a)
{
    switch (a) {
    case Alineacion::Derecha:
        return Qt::AlignRight;
    case Alineacion::Centro:
        return Qt::AlignHCenter;
    case Alineacion::Izquierda:
        break;
    }
    return Qt::AlignLeft;
}

QTextOption opcionTexto(Alineacion a, QTextOption::WrapMode corte)
{
    QTextOption o(alineacionQt(a));
    o.setWrapMode(corte);
    return o;
}

struct Maquetador {
    QFont fuente;
    double ancho;
    QTextOption opcion;

    std::unique_ptr<QTextLayout> crear(const QString &texto, std::vector<double> &limites) const
    {
        auto layout = std::make_unique<QTextLayout>(texto, fuente);
        layout->setTextOption(opcion);
        layout->setCacheEnabled(true);
        limites.assign(1, 0.0);
        double y = 0;
        layout->beginLayout();
        for (QTextLine l = layout->createLine(); l.isValid(); l = layout->createLine()) {
            // A box with no width, or a negative one, still gets a line width of 1.
            l.setLineWidth(qMax(1.0, ancho));
            l.setPosition(QPointF(0, y));
            y += l.height();
            limites.push_back(y);
        }
        layout->endLayout();
        return layout;
    }
};

// A text of `c` in `fuente`: it wraps at its box's width, between words or
// inside a word longer than the box.
Maquetador maquetadorDe(const QFont &fuente, const Control &c)
{
    return {fuente, double(c.width),
            opcionTexto(c.alineacion, QTextOption::WrapAtWordBoundaryOrAnywhere)};
}

// Fits an identity text into its box (see Control::identidad), with the
// same rule the screen's samples follow; it wraps between words only.
void encajarIdentidad(TextoMaquetado &t, const Control &c, const QFont &fuente)
{
    const int disenado = fuente.pixelSize();
    // Leaves t.layout null for an empty text or a font not sized in pixels; maquetarTexto sees
    // that and falls back to the plain wrap.
    if (disenado <= 0 || t.texto.isEmpty())
        return;
    const double piso =
        c.pisoPuntos ? *c.pisoPuntos * ui::Twips::porPunto : disenado * kPisoIdentidad;
    const double pisoDos =
        std::max(disenado * ui::kPisoDosLineas, ui::kPuntosLegibles * ui::Twips::porPunto);
    ui::CajaIdentidad caja;
    caja.caja = QSizeF(c.width, c.height);
    // Rounding up keeps the whole pixel size from falling below the floor. Taking eps off first
    // absorbs floating-point noise: 60 % of 195 is 117, and a product a hair above it would
    // otherwise become 118.
    caja.piso = qCeil(piso - eps);
    caja.pisoDosLineas = qCeil(pisoDos - eps);
    caja.alturaEntera = c.alturaEntera;
    const ui::TextoAjustado a = ui::ajustarIdentidad(t.texto, fuente, caja);
    t.texto = a.texto;
    t.acortado = a.acortado;
    t.bajoPiso = a.bajoPiso;
    QFont f = fuente;
    // The lines are built from the very text and size the fitting returned, so that what is drawn
    // is what was measured.
    f.setPixelSize(a.pixeles);
    const Maquetador m{f, double(c.width), opcionTexto(c.alineacion, QTextOption::WordWrap)};
    t.layout = m.crear(t.texto, t.limites);
}

QString textoImprimible(QString t)
{
    // The pair goes first, or "\r\n" would turn into two breaks. QTextLayout breaks a line at
    // LineSeparator, not at '\n'.
    t.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    t.replace(QLatin1Char('\n'), QChar::LineSeparator);
    t.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return t;
}

} // namespace

std::shared_ptr<TextoMaquetado> maquetarTexto(const Informe &inf, const Control &c,
                                              const QString &texto, const QDateTime &momento)
{
    auto t = std::make_shared<TextoMaquetado>();
    t->texto = textoImprimible(texto);
    t->conMarcadores = tieneMarcadores(t->texto);
    // A growing box makes room by its height instead, and a text with placeholders has different
    // characters on each page, so neither is shrunk.
    if (c.identidad && !c.crece && !t->conMarcadores) {
        encajarIdentidad(*t, c, inf.fuenteDe(c));
        if (t->layout)
            return t;
    }
    // Page numbers are not known yet: measure with room for two digits.
    const QString medido =
        t->conMarcadores ? expandirMarcadores(t->texto, 99, 99, momento) : t->texto;
    // For a text with placeholders the layout holds the expanded sample while t->texto keeps the
    // codes, from which maquetarEnPagina expands again.
    t->layout = maquetadorDe(inf.fuenteDe(c), c).crear(medido, t->limites);
    return t;
}

std::unique_ptr<QTextLayout> maquetarEnPagina(const TextoMaquetado &t, const Control &c, int pagina,
                                              int paginas, const QDateTime &momento,
                                              std::vector<double> &limites)
{
    return maquetadorDe(t.layout->font(), c)
        .crear(expandirMarcadores(t.texto, pagina, paginas, momento), limites);
}

QString expandirMarcadores(const QString &texto, int pagina, int paginas, const QDateTime &momento)
{
    QString r;
    r.reserve(texto.size());
    // One pass from left to right, so inserted text is not scanned again. "%p/%P" on page 2 of 7
    // gives "2/7".
    for (int i = 0; i < texto.size(); ++i) {
        if (texto.at(i) == QLatin1Char('%') && i + 1 < texto.size()) {
            const QChar c = texto.at(i + 1);
            if (c == QLatin1Char('p')) {
                r += QString::number(pagina);
            } else if (c == QLatin1Char('P')) {
                r += QString::number(paginas);
            } else if (c == QLatin1Char('d')) {
                r += momento.date().toString(QStringLiteral("dd/MM/yyyy"));
            } else if (c == QLatin1Char('t')) {
                r += momento.time().toString(QStringLiteral("HH:mm"));
            } else {
                // An unknown code keeps its '%' and the next character is read afresh, so "%%p" on
                // page 3 gives "%3". A '%' at the very end is copied as it is.
                r += texto.at(i);
                continue;
            }
            ++i;
            continue;
        }
        r += texto.at(i);
    }
    return r;
}

} // namespace engine::motor
