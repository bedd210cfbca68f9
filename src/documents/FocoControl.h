#pragma once

#include "structures/ArreglosPagina.h"

namespace documents
{

// The text box of the record-entry window that last had the focus, where the
// ICD-10 lookup inserts its diagnosis: a short or long text field of the page
// (its array and index), a prescription sheet's text (sheet 1 or 2), or none.
struct FocoControl {
    enum class Tipo : quint8 { Ninguno, Campo, Prescripcion };

    Tipo tipo = Tipo::Ninguno;
    structures::Arreglo arreglo = structures::Arreglo::TXT; // for Tipo::Campo
    int indice = 0;

    static FocoControl campo(structures::Arreglo arreglo, int indice)
    {
        return {Tipo::Campo, arreglo, indice};
    }
    static FocoControl prescripcion(int hoja)
    {
        return {Tipo::Prescripcion, structures::Arreglo::TXT, hoja};
    }
    bool vacio() const { return tipo == Tipo::Ninguno; }

    friend bool operator==(const FocoControl &a, const FocoControl &b)
    {
        if (a.tipo != b.tipo)
            return false;
        if (a.tipo == Tipo::Ninguno)
            return true;
        return a.indice == b.indice && (a.tipo != Tipo::Campo || a.arreglo == b.arreglo);
    }
    friend bool operator!=(const FocoControl &a, const FocoControl &b) { return !(a == b); }
};

} // namespace documents
