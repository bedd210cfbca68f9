#pragma once

#include <QDate>
#include <QString>
#include <QTime>
#include <QVariant>

namespace documents
{

// The rules of the field kinds that need no window.

// Range of a number and the most characters the whole part of a number typed
// into its box takes (sign and digits: "255", "-32768", "-2147483648"), by the
// size word's first three letters ("Byt", "Ent", "Lar"); any other word gives
// 0 to 0 and no limit (largo 0).
struct RangoTamano {
    qint32 minimo = 0;
    qint32 maximo = 0;
    int largo = 0;
};
RangoTamano rangoTamano(const QString &tamano);

// A short text's length limit: `Tamaño` as a whole number, 0 (no limit) when
// it is empty, not a number or not above 0.
int largoTexto(const QString &tamano);

// A field's value from its default, read as the number a person wrote
// (core::leerNumeroEscrito: "1.500" is 1500), 0 when it holds none; `entero`
// for a number field, which holds the whole number typing it would give.
double valorInicialNumero(const QString &predeterminado, bool entero);
// A stepped field's value: the default, read and made whole so, when it lies
// between the limits (both included), the minimum otherwise.
double valorInicialEscalonado(const QString &predeterminado, qint32 minimo, qint32 maximo);

// A yes/no default ticks the box when it is "SI" in any letter case.
bool marcadoSiNo(const QString &predeterminado);

// A date field's value: the sign-in date for the configuration "HOY" (exactly),
// no date otherwise.
QDate valorInicialFecha(const QString &configuracion, const QDate &fechaSesion);

// The date stamp's value: "Viernes 11/DIC/2026, 8:49:08 AM".
QString textoSelloFecha(const QDate &fecha, const QTime &hora);

// Where a picture field's default names its reference picture.
struct ImagenPlantilla {
    enum class Estado {
        SinNombre,     // empty default
        Encontrada,    // `ruta` is the file in the templates folder
        NoEncontrada,  // a plain name with no such file
        NombreInvalido // not a plain file name: never looked for
    };
    Estado estado = Estado::SinNombre;
    QString ruta;
};
ImagenPlantilla buscarImagenPlantilla(const QString &carpeta, const QString &nombre);

// Tool tips of a picture field without its picture.
QString ayudaImagenVacia();
QString ayudaImagenNoEncontrada();

} // namespace documents
