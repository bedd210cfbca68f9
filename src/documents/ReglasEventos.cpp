#include "documents/ReglasEventos.h"

#include "core/Regional.h"
#include "documents/ReglasCampos.h"
#include "structures/Campo.h"
#include "structures/EtiquetasCampo.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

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

bool leerNumeroCaja(const QString &texto, qint32 *valor)
{
    // An emptied box holds 0.
    bool ok = texto.trimmed().isEmpty();
    const double v = ok ? 0.0 : core::leerNumeroEscrito(texto, &ok);
    if (!ok)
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
    // The size bounds the whole number: what follows the decimal mark is
    // rounded away, and thousands marks are no digits.
    const QString entera = core::parteEnteraEscrita(textoTrasTecla);
    if (entera.isEmpty())
        return true;
    if (tamano.largo > 0 && entera.size() > tamano.largo)
        return false;
    if (tamano.minimo == 0 && tamano.maximo == 0)
        return true;
    const double valor = core::numeroEntero(core::leerNumeroEscrito(textoTrasTecla));
    return valor >= tamano.minimo && valor <= tamano.maximo;
}

bool digitoTomado(const QString &sinDigito, const QString &conDigito, const RangoTamano &tamano)
{
    if (numeroCabe(conDigito, tamano))
        return true;
    // One digit adds at most one to the whole part, unless it makes a "."
    // group thousands: the digits after it then count whole.
    constexpr int kGrupo = 3;
    return core::parteEnteraEscrita(conDigito).size() >=
           core::parteEnteraEscrita(sinDigito).size() + kGrupo;
}

QString textoEdicionNumero(double valor)
{
    // The decimal comma: a "." before three decimals reads as thousands.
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
