#pragma once

#include <QtGlobal>

namespace structures
{

// The control arrays of a field page, shared by its builders and its event
// dispatchers. Each has a fixed object name (documents::nombreArreglo)
// that names its elements "<name>(<index>)"; the program tells them apart by
// this type. A kind's descriptor names the array that holds its value.
enum class Arreglo : quint8 {
    TTL,
    MCO,
    ETQ,
    TXT,
    MEM,
    NUM,
    NUMup,
    NUMdw,
    OSN,
    FCH,
    FCHbtn,
    IMG,
    LST,
    LSTbtn,
    BBD,
    BBDbtn,
    CAL,
    CALbtn,
    VIEW, // read-only value boxes of a stored entry
    // The shared pop-up list and calendar: one control each, index 0.
    ListaLST,
    FechaFCH,
};

} // namespace structures
