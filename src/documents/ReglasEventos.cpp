#include "documents/ReglasEventos.h"

#include "core/Regional.h"
#include "documents/ReglasCampos.h"
#include "structures/Campo.h"
#include "structures/EtiquetasCampo.h"

#include <QKeyEvent>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace documents
{

int teclaAscii(const QKeyEvent &evento)
{
    switch (evento.key()) {
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Escape:
        return 27;
    default:
        break;
    }
    // Shortcuts (Ctrl+V pastes) stay the platform's.
    if (evento.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    const QString texto = evento.text();
    if (texto.size() != 1)
        return 0;
    const ushort c = texto.at(0).unicode();
    return c < 32 || c == 127 ? 0 : c;
}

int codigoTecla(const QKeyEvent &evento)
{
    const int k = evento.key();
    if (k >= Qt::Key_0 && k <= Qt::Key_9)
        return (evento.modifiers() & Qt::KeypadModifier) ? 96 + (k - Qt::Key_0) : k;
    if (k == Qt::Key_Backspace)
        return 8;
    if (k == Qt::Key_Delete)
        return 46;
    return -1;
}

namespace
{

bool cifraAscii(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Whether the digits before the "." at `punto` lead a group of thousands:
// one to three, not starting with 0, or three after another such ".".
bool grupoAnterior(const QString &t, int punto)
{
    int i = punto;
    while (i > 0 && cifraAscii(t.at(i - 1)))
        --i;
    const int cifras = punto - i;
    if (i > 0 && t.at(i - 1) == QLatin1Char('.'))
        return cifras == 3 && grupoAnterior(t, i - 1);
    return cifras >= 1 && cifras <= 3 && t.at(i) != QLatin1Char('0');
}

// Whether the "." at `punto` groups thousands: it follows such a group, and
// exactly three digits follow it, then the end, the decimal comma or another
// such ".".
bool puntoDeMiles(const QString &t, int punto)
{
    if (!grupoAnterior(t, punto))
        return false;
    int i = punto + 1;
    while (i < t.size() && cifraAscii(t.at(i)))
        ++i;
    if (i - punto - 1 != 3)
        return false;
    if (i == t.size() || t.at(i) == QLatin1Char(','))
        return true;
    return t.at(i) == QLatin1Char('.') && puntoDeMiles(t, i);
}

} // namespace

bool leerNumeroEscrito(const QString &texto, double *valor)
{
    QString t = texto.trimmed();
    if (t.isEmpty()) {
        *valor = 0;
        return true;
    }
    // What the offered formats put around the number: "$ 1.234", "-$ 5"
    // (a negative value's sign comes before the "$"), "79%".
    QString signo;
    if ((t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) &&
        t.mid(1).trimmed().startsWith(QLatin1Char('$'))) {
        signo = t.left(1);
        t = t.mid(1).trimmed();
    }
    if (t.startsWith(QLatin1Char('$')))
        t = signo + t.mid(1).trimmed();
    if (t.endsWith(QLatin1Char('%')))
        t = t.chopped(1).trimmed();
    static const QRegularExpression forma(QStringLiteral("^[+-]?[0-9.]*[0-9][0-9.]*(,[0-9]*)?$"));
    if (!forma.match(t).hasMatch())
        return false;
    // Every "." groups thousands but for one decimal point, which leaves no
    // room for a decimal comma.
    QString c;
    bool decimal = t.contains(QLatin1Char(','));
    for (int i = 0; i < t.size(); ++i) {
        const QChar ch = t.at(i);
        if (ch == QLatin1Char('.')) {
            if (puntoDeMiles(t, i))
                continue;
            if (decimal)
                return false;
            decimal = true;
            c += QLatin1Char('.');
        } else {
            c += ch == QLatin1Char(',') ? QLatin1Char('.') : ch;
        }
    }
    bool ok = false;
    const double v = c.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    *valor = v;
    return true;
}

double numeroEntero(double valor)
{
    bool dentro = false;
    const qint32 n = core::CLng(valor, &dentro);
    return dentro ? double(n) : valor;
}

bool leerNumeroCaja(const QString &texto, qint32 *valor)
{
    double v = 0;
    if (!leerNumeroEscrito(texto, &v))
        return false;
    bool dentro = false;
    const qint32 n = core::CLng(v, &dentro);
    if (!dentro)
        return false;
    *valor = n;
    return true;
}

bool numeroCabe(const QString &textoTrasTecla, const RangoTamano &tamano)
{
    if (tamano.largo > 0 && textoTrasTecla.size() > tamano.largo)
        return false;
    if (tamano.minimo == 0 && tamano.maximo == 0)
        return true;
    double valor = 0;
    if (!leerNumeroEscrito(textoTrasTecla, &valor))
        return true;
    valor = core::redondearPar(valor);
    return valor >= tamano.minimo && valor <= tamano.maximo;
}

QString textoEdicionNumero(double valor)
{
    // The decimal comma: a "." before three decimals would read as thousands.
    return QString::number(valor, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
}

bool pasoNumero(double valor, const QString &tagBoton, bool arriba, qint32 *nuevo)
{
    const structures::PasoBoton boton = structures::PasoBoton::leer(tagBoton);
    const double paso = core::Val(boton.paso);
    const double limite = core::Val(boton.limite);
    bool dentro = false;
    const qint32 n = core::CLng(arriba ? valor + paso : valor - paso, &dentro);
    if (!dentro || (arriba ? n > limite : n < limite))
        return false;
    *nuevo = n;
    return true;
}

int altoListaEmergente(int filas, bool busqueda)
{
    if (busqueda || filas > 5)
        return kAltoListaMaximo;
    // Every row whole inside the 15-twip edge, as the six of the tallest.
    return kAltoFilaLista * std::max(filas, 1) + 2 * kBordeListaEmergente;
}

int rangoDesplazamiento(int altoPagina, int altoMarco)
{
    return altoPagina + 710 - altoMarco;
}

int arribaPagina(int valorBarra, int rango)
{
    return 360 - int(std::floor(double(valorBarra) * rango / 100.0));
}

} // namespace documents
