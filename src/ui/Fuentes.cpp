/*
 * Builds fonts from design names and holds the list of faces offered to users. A trailing weight
 * word in a name is cut off and turned into a QFont weight, and substitute families are appended
 * for systems that lack the first one.
 */
#include "ui/Fuentes.h"

#include <QStringList>

namespace ui
{

QFont fuente(const QString &nombre, double puntos, bool negrita)
{
    struct Peso {
        const char *palabra;
        QFont::Weight peso;
    };
    static const Peso pesos[] = {
        {" Light", QFont::Light}, {" Semibold", QFont::DemiBold}, {" Extrabold", QFont::ExtraBold}};
    QString familia = nombre;
    QFont::Weight peso = QFont::Normal;
    for (const Peso &p : pesos) {
        // The leading space is part of each word, so "Open Sans Light" leaves "Open Sans" with no
        // trailing blank.
        if (familia.endsWith(QLatin1String(p.palabra))) {
            familia.chop(int(qstrlen(p.palabra)));
            peso = p.peso;
            break;
        }
    }
    // Bold only raises the weight: Light becomes Bold, ExtraBold stays.
    if (negrita)
        peso = qMax(peso, QFont::Bold);
    QStringList familias{familia};
    if (familia == QLatin1String("Tahoma") || familia == QLatin1String("Verdana"))
        familias << QStringLiteral("DejaVu Sans");
    else if (familia == QLatin1String("Arial") || familia == QLatin1String("Arial Black"))
        familias << QStringLiteral("Liberation Sans");
    familias << QStringLiteral("DejaVu Sans");
    QFont f;
    f.setFamilies(familias);
    f.setPointSizeF(puntos);
    // Arial Black carries its weight in the family name, so it overrides `peso`.
    f.setWeight(familia == QLatin1String("Arial Black") ? QFont::Black : peso);
    return f;
}

const QStringList &fuentesElegibles()
{
    static const QStringList nombres{"Arial",           "Arial Narrow",
                                     "Book Antiqua",    "Century Gothic",
                                     "Comic Sans MS",   "Garamond",
                                     "Lucida Console",  "Monotype Corsiva",
                                     "Open Sans",       "Open Sans Extrabold",
                                     "Open Sans Light", "Open Sans Semibold",
                                     "Times New Roman", "Verdana"};
    return nombres;
}

} // namespace ui
