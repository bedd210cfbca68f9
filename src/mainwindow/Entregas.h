#pragma once

#include "ui/Plataforma.h"

#include <QString>

class QWidget;

namespace mainwindow
{

// Work handed to things outside the program: the family's images program
// (through the hand-off file), the backup program, the reports workbook, and
// the removal of the remembered sign-in. The programs are looked for at
// their defined places under the program folder; a local setting may name
// another file. They are started directly, never through a shell.
class Entregas
{
public:
    // What the main window shows after a hand-off; an empty text shows nothing.
    struct Aviso {
        bool ok = false;
        QString texto;
        ui::IconoMensaje icono = ui::IconoMensaje::Ninguno;
    };

    // Paths (settings ProgramaImagenes, ProgramaRespaldo, LibroInformes).
    static QString rutaProgramaImagenes();
    static QString rutaArchivoEntrega();
    static QString rutaProgramaRespaldo();
    static QString rutaLibroInformes();
    static QString rutaInicioRecordado();

    // The hand-off line: name, history number and the "Archivo" folder.
    static QString lineaEntrega();

    // "Mostrar Imágenes": writes the hand-off file and starts the images
    // program for the current patient.
    static Aviso mostrarImagenes(QWidget *ventana = nullptr);
    // "Informes": opens the reports workbook with the desktop's handler.
    static Aviso abrirInformes(QWidget *ventana = nullptr);
    // "Respaldo de seguridad": starts the backup program.
    static Aviso iniciarRespaldo(QWidget *ventana = nullptr);

    // "Quitar Inicio", after the user said Yes: deletes the remembered
    // sign-in. True when the button is to be disabled (the file is gone now).
    static bool quitarInicio(QWidget *ventana = nullptr);
    static QString preguntaQuitarInicio();

    // Shows an aviso (nothing when its text is empty).
    static void mostrar(QWidget *ventana, const Aviso &aviso);
};

} // namespace mainwindow
