#pragma once

#include "core/Lanzador.h"
#include "core/Servicios.h"

#include <QString>

class QWidget;

namespace mainwindow
{

using ParametrosEditor = core::ParametrosEditor;

// Identity of the document shown on the documents pane. The viewer writes it,
// the pane's reset empties it, the toolbar reads it.
struct DocMostrado {
    QString ZUVGLvDocMostradoPacienteNoHistoria;
    int ZUVGLvDocMostradoNo = 0; // 0 = nothing shown
    QString ZUVGLvDocMostradoTabla;
    QString ZUVGLvDocMostradoTitulo;
    QString ZUVGLvDocMostradoUsuario;
    QString ZUVGLvDocMostradoFecha;
    QString ZUVGLvDocMostradoFirmaImagen;
    QString ZUVGLvDocMostradoFirmaLinea1;
    QString ZUVGLvDocMostradoFirmaLinea2;
};
DocMostrado &docMostrado();

// Opens the window of `codigo` modally over the rectangle of `ventana`'s
// top-level window.
void proVentanaModalMostrar(core::CodigoVentana codigo, QWidget *ventana);

} // namespace mainwindow
