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
    // A double click on a thumbnail: the image editor on the selected image.
    virtual void imagenDobleClic() = 0;
    // The classification box shows `texto` (a stored entry's).
    virtual void ponerClasificacion(const QString &texto) = 0;
    // The entry's one-minute clock runs or stops.
    virtual void relojEntrada(bool enMarcha) = 0;
    // The page scroll bar moved to `valor`: the wheel's scroll bar follows.
    virtual void paginaDesplazada(int valor) = 0;
};

} // namespace documents
