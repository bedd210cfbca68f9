#pragma once

#include <QString>

namespace structures
{

class DescriptorCampo;

// What a field's title label keeps in its Tag: "<name>¶<kind code>¶SR|NR"
// ("SR" required), "Fecha¶ETFCH¶SR" for the date stamp, "<name>¶<kind code>"
// on a stored entry's view. Written by texto() and read by leer() only: the
// pages' field objects and the design page's field snapshots go through them.
struct TituloCampo {
    QString nombre;
    QString codigo;
    bool requerido = false;

    static TituloCampo leer(const QString &tag);
    QString texto() const;
    // The view of a stored entry keeps no required mark.
    QString textoSinMarca() const;
    // The kind of the code; nullptr for the date stamp or a code of no kind.
    const DescriptorCampo *descriptor() const;
};

// A stepper button's Tag: "<step>¶<limit>" (its lower or upper limit).
struct PasoBoton {
    QString paso;
    QString limite;

    static PasoBoton leer(const QString &tag);
    QString texto() const;
};

} // namespace structures
