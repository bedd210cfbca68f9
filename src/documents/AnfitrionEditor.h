#pragma once

#include <QString>

namespace documents
{

// What the content of an entry asks of the record-entry window alone: the
// design page hosts fields but no entry, so it has no counterpart of these.
class AnfitrionEditor
{
public:
    virtual ~AnfitrionEditor() = default;

    // The selection handlers of the documents list, the prescriptions list
    // and the image thumbnails: each shows its item on the page.
    virtual void seleccionDocumento(int fila) = 0;
    virtual void seleccionPrescripcion(int fila) = 0;
    virtual void seleccionImagen(int n) = 0;
    // Clears the entry's displays of a window just built.
    virtual void proFormUI_Limpiar() = 0;
    // The read-only view.
    virtual void proFormUI_SoloLectura() = 0;
    virtual void proFormUI_PanelPaciente_Load(const QString &paciente) = 0;
    // The Guardar button's caption as a store goes through its steps.
    virtual void ponerAvance(const QString &caption) = 0;
};

} // namespace documents
