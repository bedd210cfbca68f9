/*
 * Exercises the hand-offs to outside programs through Entregas: the imaging viewer, the backup
 * program, the reports workbook and the remembered sign-in file. A new ClinicaPrueba is built
 * around every test and supplies a program folder, a settings file and a test platform that
 * records starts, opened addresses and message boxes instead of performing them. Tests prepare the
 * session and the files on disk, call Entregas or click the main window's button, then compare the
 * returned notice, the bytes on disk and the platform's records. The session is global, so init()
 * resets it before filling it in.
 */
#include "data/Conexiones.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/Entregas.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace mainwindow;

namespace
{

// Gives an empty array both for a file that cannot be opened and for an empty one, so an absent
// file shows up as a failed comparison against the expected bytes.
QByteArray leer(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A stand-in external program: an executable file (the test platform starts
// nothing, it records the start).
bool crearPrograma(const QString &ruta)
{
    // QFile does not create folders, so the path is made first. The result is not looked at here
    // because a folder that could not be made makes the open below fail.
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\n");
    f.close();
    // The execute bit is what separates this file from the one in
    // programaQueNoArrancaSeRegistra(), which exists but cannot be started.
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Adds a setting by rewriting the ini file with one more line. QVERIFY returns only from this
// helper: after a failure the calling test is marked failed but still runs on to its next
// statement.
void ponerAjuste(const QString &clave, const QString &valor)
{
    QStringList lineas;
    QVERIFY(data::Texto::leerLineas(data::Conexiones::rutaIni(), lineas));
    // The new line goes directly under the section header, so a second call lands above the first.
    // With the header at index 0 the insertion is at 1; if there were no header, indexOf gives -1
    // and the line would go to the top of the file.
    lineas.insert(lineas.indexOf("[General]") + 1, clave + "=" + valor);
    QVERIFY(data::Texto::escribirLineas(data::Conexiones::rutaIni(), lineas,
                                        data::Texto::Respaldo::Utf8, true)
                .ok);
}

} // namespace

// Owns the fixture through a plain pointer that is set only between init() and cleanup(). Qt Test
// runs that pair around each test function, and around each row of a data-driven one, so settings
// and files written by one test do not reach the next.
class TstEntregas : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;

private Q_SLOTS:
    void init()
    {
        // Built before the session is filled, because the connection string and the archive folder
        // below are taken from it.
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
        data::reiniciarSesion();
        data::Sesion &s = data::sesion();
        s.ZUVGLvUsuarioNombre = "Administrador";
        s.ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        // The accented letters matter: mostrarImagenesEscribeUnaLinea() compares the exact bytes
        // they become in the hand-off file.
        s.ZUVGLvPacienteNombre = "María José Núñez";
        s.ZUVGLvPacienteNoHistoria = "H1";
        // The closing slash is part of the value and reappears in the expected hand-off line.
        s.ZUVGLvCarpetaArchivo = m_clinica->programa() + "ZUV Datos/Archivo/";
    }
    void cleanup()
    {
        delete m_clinica;
        // Cleared so that no pointer to the deleted fixture remains between tests.
        m_clinica = nullptr;
    }

    // Checks the default locations first and then the two that settings can change. The new values
    // are seen by the next call with nothing reloaded in between.
    void rutasDefinidas()
    {
        const QString p = m_clinica->programa();
        QCOMPARE(Entregas::rutaArchivoEntrega(), p + "Quorvanta KX/open.zuvkximgs");
        QCOMPARE(Entregas::rutaProgramaImagenes(), p + "Quorvanta KX/Quorvanta GNW-KXIMGS.exe");
        QCOMPARE(Entregas::rutaProgramaRespaldo(), p + "Quorvanta GNW-RS.exe");
        QCOMPARE(Entregas::rutaLibroInformes(),
                 p + "ZUV Datos/Informes/Quorvanta ZUV - Clinara.xlsx");
        QCOMPARE(Entregas::rutaInicioRecordado(), m_clinica->usuario() + "IS.zuvis");
        ponerAjuste("ProgramaImagenes", "/opt/imagenes/visor");
        // A relative setting is joined to the program folder, giving p + "otros/respaldo", while
        // the absolute one above is used as written.
        ponerAjuste("ProgramaRespaldo", "otros/respaldo");
        QCOMPARE(Entregas::rutaProgramaImagenes(), QString("/opt/imagenes/visor"));
        QCOMPARE(Entregas::rutaProgramaRespaldo(), p + "otros/respaldo");
    }

    // Covers the successful hand-off: the program file has to exist first, since the call refuses
    // when it is not there.
    void mostrarImagenesEscribeUnaLinea()
    {
        QVERIFY(crearPrograma(Entregas::rutaProgramaImagenes()));

        const Entregas::Aviso a = Entregas::mostrarImagenes();
        QVERIFY(a.ok);
        QVERIFY(a.texto.isEmpty());
        const QString archivo = m_clinica->programa() + "Quorvanta KX/open.zuvkximgs";
        // One line with the name, the history number and the archive folder, each of the first two
        // followed by the byte B6, and CRLF at the end. Accented letters take one byte each, as in
        // Windows-1252: í is ED, where UTF-8 would give C3 AD. The literal is cut after \xED and
        // \xF1 because a hex escape runs on through every hex digit, so the "a" or "e" that
        // follows would be read as part of it.
        const QByteArray esperado = "Mar\xED"
                                    "a Jos\xE9 N\xFA\xF1"
                                    "ez\xB6H1\xB6" +
                                    QFile::encodeName(m_clinica->programa()) +
                                    "ZUV Datos/Archivo/\r\n";
        QCOMPARE(leer(archivo), esperado);
        const QFile::Permissions permisos = QFile::permissions(archivo);
        // testFlags needs both owner bits set; the next check needs the read and write bits of
        // group and others all clear, as the file carries a patient's name and number.
        QVERIFY(permisos.testFlags(QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(!(permisos &
                  (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther)));
        // Started with no arguments, in its own folder.
        QCOMPARE(m_clinica->plataforma()->programas.size(), 1);
        // A reference into the recorded list, so it is read before the second hand-off below can
        // add to that list.
        const auto &iniciado = m_clinica->plataforma()->programas.first();
        QCOMPARE(iniciado.programa, Entregas::rutaProgramaImagenes());
        QVERIFY(iniciado.argumentos.isEmpty());
        QCOMPARE(iniciado.carpeta, QFileInfo(Entregas::rutaProgramaImagenes()).absolutePath());

        // Rewritten whole at the next hand-off.
        data::sesion().ZUVGLvPacienteNombre = "Ana";
        data::sesion().ZUVGLvPacienteNoHistoria = "H22";
        QVERIFY(Entregas::mostrarImagenes().ok);
        QVERIFY(leer(archivo).startsWith("Ana\xB6H22\xB6"));
        // One line ending after two hand-offs shows that the second replaced the first instead of
        // being appended to it.
        QCOMPARE(leer(archivo).count("\r\n"), 1);
    }

    // Two refusals in turn, both of which must leave the earlier hand-off file as it was.
    void mostrarImagenesSinPacienteOSinPrograma()
    {
        const QString archivo = Entregas::rutaArchivoEntrega();
        QVERIFY(data::Texto::escribirBytes(archivo, "anterior").ok);

        // No program file exists in this test either, so at this call both reasons to refuse hold.
        // The text expected below shows that the patient is checked before the program.
        data::sesion().ZUVGLvPacienteNoHistoria.clear();
        Entregas::Aviso a = Entregas::mostrarImagenes();
        QVERIFY(!a.ok);
        QCOMPARE(a.texto, QString("No hay un paciente seleccionado"));

        data::sesion().ZUVGLvPacienteNoHistoria = "H1";
        a = Entregas::mostrarImagenes();
        QVERIFY(!a.ok);
        QCOMPARE(a.texto, "No se encontró la app para mostrar imágenes '" +
                              Entregas::rutaProgramaImagenes() + "'");
        QCOMPARE(a.icono, ui::IconoMensaje::Ninguno);
        // Read once after both refusals, so a write by either of them would be noticed.
        QCOMPARE(leer(archivo), QByteArray("anterior"));
    }

    // A program's path from a damaged settings file is named by its start, on
    // one line, in the box that says it is not there; a path a file can have
    // is named whole.
    void rutaDeAjusteCitada_data()
    {
        QTest::addColumn<QString>("ajuste");
        QTest::addColumn<QString>("valor");
        QTest::addColumn<QString>("citada"); // empty: the path whole
        const QString corte(QChar(0x2026));
        const QString mucho = "/opt/" + QString(10'000'000, 'A');
        for (const char *ajuste : {"ProgramaImagenes", "ProgramaRespaldo"}) {
            // The quoted part is the 5 characters of "/opt/" plus 195 letters, 200 in all,
            // followed by the ellipsis.
            QTest::addRow("%s de diez millones", ajuste)
                << ajuste << mucho << "/opt/" + QString(195, 'A') + corte;
            // U+202E reverses the direction of the text after it. It is expected as the
            // replacement character, with the letters on both sides kept.
            QTest::addRow("%s con una marca de dirección", ajuste)
                << ajuste << QString("/opt/x\u202Ey")
                << "/opt/x" + QString(QChar::ReplacementCharacter) + "y";
            // 5 + 250 + 1 + 250 gives 506 characters, well over the 200 kept in the first row, yet
            // the path is expected uncut. The empty last column stands for that.
            QTest::addRow("%s larga que un archivo puede tener", ajuste)
                << ajuste << "/opt/" + QString(250, 'b') + "/" + QString(250, 'c') << QString();
        }
    }
    // Neither program is created here, so both calls end in the notice that quotes the path.
    void rutaDeAjusteCitada()
    {
        QFETCH(QString, ajuste);
        QFETCH(QString, valor);
        QFETCH(QString, citada);
        ponerAjuste(ajuste, valor);
        const Entregas::Aviso a = ajuste == "ProgramaImagenes" ? Entregas::mostrarImagenes()
                                                               : Entregas::iniciarRespaldo();
        QVERIFY(!a.ok);
        const QString esperada = citada.isEmpty() ? valor : citada;
        // Only the first 600 characters go into the failure message, because the text could hold
        // the ten-million-character path if the cut did not work.
        QVERIFY2(a.texto.contains(esperada), qPrintable(a.texto.left(600)));
        // Finding the short form is not enough, as the full path could still follow it. For the
        // cut row the whole text must stay under 201 + 200 = 401 characters.
        QVERIFY2(a.texto.size() < esperada.size() + 200, qPrintable(a.texto.left(600)));
    }

    // The hand-off file uses one byte per character and "Ł" has no code in Windows-1252. The call
    // must name the character and stop before it touches the file or starts anything.
    void caracterAjenoSeRechaza()
    {
        // With the program in place, the refusal can only come from the name.
        QVERIFY(crearPrograma(Entregas::rutaProgramaImagenes()));
        QVERIFY(data::Texto::escribirBytes(Entregas::rutaArchivoEntrega(), "anterior").ok);
        data::sesion().ZUVGLvPacienteNombre = "Łukasz Nowak";
        const Entregas::Aviso a = Entregas::mostrarImagenes();
        QVERIFY(!a.ok);
        QVERIFY2(a.texto.contains("Ł"), qPrintable(a.texto));
        QCOMPARE(leer(Entregas::rutaArchivoEntrega()), QByteArray("anterior"));
        QVERIFY(m_clinica->plataforma()->programas.isEmpty());
    }

    void programaQueNoArrancaSeRegistra()
    {
        // Present but not executable: the start fails and is reported.
        const QString ruta = Entregas::rutaProgramaImagenes();
        QFile f(ruta);
        // Opening for writing creates the file but not its folder, which therefore has to be there
        // already.
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("no es un programa");
        f.close();
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        const Entregas::Aviso a = Entregas::mostrarImagenes();
        QVERIFY(!a.ok);
        // The failed start must also leave an entry in SE.log, in the program folder, that carries
        // this handler name.
        const QByteArray log = leer(m_clinica->programa() + "SE.log");
        QVERIFY(log.contains("ModuloDOCBarraL_BTNdocsImgs_Click"));
    }

    // The workbook is opened as an address through the platform, not started as a program, so the
    // record to look at is direcciones.
    void informes()
    {
        Entregas::Aviso a = Entregas::abrirInformes();
        QVERIFY(!a.ok);
        QCOMPARE(a.icono, ui::IconoMensaje::Informacion);
        QCOMPARE(a.texto, "No se encontró el archivo. Contacte al servicio de asistencia de "
                          "Quorvanta para ZUV®.\r\n\r\n" +
                              m_clinica->programa() +
                              "ZUV Datos/Informes/Quorvanta ZUV - Clinara.xlsx");

        QVERIFY(QDir().mkpath(m_clinica->programa() + "ZUV Datos/Informes"));
        // Two bytes are enough, because the test platform only records the address and never reads
        // the workbook.
        QVERIFY(data::Texto::escribirBytes(Entregas::rutaLibroInformes(), "PK").ok);
        a = Entregas::abrirInformes();
        QVERIFY(a.ok);
        // Comparing the whole list also shows that the first, refused call opened nothing.
        QCOMPARE(m_clinica->plataforma()->direcciones,
                 QList<QUrl>{QUrl::fromLocalFile(Entregas::rutaLibroInformes())});
    }

    // Same pattern as the workbook: first refused with the full path after a blank line, then
    // started once the program exists.
    void respaldo()
    {
        Entregas::Aviso a = Entregas::iniciarRespaldo();
        QVERIFY(!a.ok);
        QCOMPARE(a.icono, ui::IconoMensaje::Informacion);
        QVERIFY(a.texto.endsWith("\r\n\r\n" + m_clinica->programa() + "Quorvanta GNW-RS.exe"));

        QVERIFY(crearPrograma(Entregas::rutaProgramaRespaldo()));
        a = Entregas::iniciarRespaldo();
        QVERIFY(a.ok);
        // Exactly one start is recorded, so the refused attempt above added none.
        QCOMPARE(m_clinica->plataforma()->programas.size(), 1);
        const auto &iniciado = m_clinica->plataforma()->programas.first();
        QCOMPARE(iniciado.programa, Entregas::rutaProgramaRespaldo());
        QVERIFY(iniciado.argumentos.isEmpty());
        // Both sides go through QDir because programa() ends in a slash and the recorded folder
        // may not; absolutePath() drops it.
        QCOMPARE(QDir(iniciado.carpeta).absolutePath(), QDir(m_clinica->programa()).absolutePath());
    }

    // The return value tells whether a file was deleted: false with none there, true once it has
    // been written and removed.
    void quitarInicio()
    {
        const QString ruta = Entregas::rutaInicioRecordado();
        QVERIFY(!Entregas::quitarInicio()); // nothing to delete: the button stays
        QVERIFY(data::Texto::escribirBytes(ruta, "x", true).ok);
        QVERIFY(Entregas::quitarInicio());
        QVERIFY(!QFile::exists(ruta));
        QCOMPARE(Entregas::preguntaQuitarInicio(),
                 QString("¿Desea quitar el inicio de sesión automático del usuario actual?"));
    }

    // The main menu's button asks through the message helper with the
    // exclamation icon; only "Sí" deletes the file and disables the button.
    void quitarInicioPreguntaEnLaVentana()
    {
        const QString ruta = Entregas::rutaInicioRecordado();
        // The file is in place before the window starts, and the button is then expected to be
        // enabled.
        QVERIFY(data::Texto::escribirBytes(ruta, "x", true).ok);
        // A local object, so the window is gone before cleanup() deletes the fixture it works on.
        mainwindow::APLwAPP w;
        QVERIFY(w.proIniciar_Interfaz());
        auto *boton = control<QPushButton>(w, "FormMenuBTN_QuitarInicio");
        QVERIFY(boton && boton->isEnabled());
        PlataformaPrueba &plataforma = *m_clinica->plataforma();

        // An open drop-down is closed first.
        QVERIFY(w.alternarDesplegable(mainwindow::ControlDesplegables::BuscarPaciente,
                                      control(w, "BarraMenuBuscar"), QPointF(16200, 1290)));
        plataforma.mensajes.clear();
        // Queued before the click, because the box is asked and answered inside click().
        plataforma.respuestas.enqueue(ui::Respuesta::No);
        boton->click();
        // Zero means that no drop-down is open, so the one opened above was closed by the click.
        QCOMPARE(w.ZUVLCvVisibleMenuLista(), 0);
        QCOMPARE(plataforma.mensajes.size(), 1);
        // Points into the recorded list and is used only before the second click adds another
        // message.
        const ui::Mensaje &m = plataforma.mensajes.first().mensaje;
        QCOMPARE(m.texto,
                 QString("¿Desea quitar el inicio de sesión automático del usuario actual?"));
        QCOMPARE(m.icono, ui::IconoMensaje::Exclamacion);
        QCOMPARE(m.botones, ui::BotonesMensaje::SiNo);
        QVERIFY(QFile::exists(ruta));
        QVERIFY(boton->isEnabled());

        // The same button is used again after "No", which shows that declining leaves it working.
        plataforma.respuestas.enqueue(ui::Respuesta::Si);
        boton->click();
        QCOMPARE(plataforma.mensajes.size(), 2);
        QCOMPARE(plataforma.mensajes.last().mensaje.icono, ui::IconoMensaje::Exclamacion);
        QVERIFY(!QFile::exists(ruta));
        QVERIFY(!boton->isEnabled());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to follow
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TstEntregas)
#include "tst_entregas.moc"
