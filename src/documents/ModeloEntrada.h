#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace documents
{

// One document of the entry as the documents list shows it: the structure
// code (the name of its data table) and the title in the list.
struct DocumentoModelo {
    QString estructura;
    QString titulo;
};

// One prescription of the entry: the name in the prescriptions grid and the
// text on the sheet.
struct PrescripcionModelo {
    QString nombre;
    QString texto;
};

// One picture of the entry: its name (the thumbnail's tooltip), the whole
// picture at its own resolution, edits included, and the file it came from.
struct ImagenModelo {
    QString nombre;
    QImage imagen;
    QString ruta;
};

} // namespace documents
