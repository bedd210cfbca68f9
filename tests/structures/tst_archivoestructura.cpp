/*
 * Takes document structures from the designer window to a file and back, and checks that both
 * directions refuse, with an exact message, what they cannot carry. A path queued in the test
 * platform stands for the file dialog's answer; the window exports or imports, and the test then
 * reads the recorded messages, the bytes on disk and the window's field list. Some tests go below
 * the window and call lineasExportacion, leerExportacion or leerArchivoExportacion directly. One
 * ClinicaPrueba serves the whole run, so init() must renew the session and empty the platform's
 * queues, or a path left by one test would answer the next one's dialog.
 */
#include "core/Textos.h"
#include "data/LecturaArchivo.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "fixtures/ClinicaPrueba.h"
#include "structures/APLwDocumentosAdmin.h"
#include "structures/ArchivoEstructura.h"
#include "structures/ModeloCampos.h"
#include "structures/NombresCampo.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace structures;

// A slot that has a twin ending in _data runs once for each row of it, with init() before each
// run. The folder behind ruta() outlives those runs, so a test that expects a file to be absent
// must use a name nobody writes or remove the file first.
class TstArchivoEstructura : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;

    // Returns the fixture's own platform, so queues filled here are the ones the windows consume.
    // Valid only after initTestCase() has built m_clinica.
    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }
    // Plain concatenation: no separator is added between the folder and the name.
    QString ruta(const QString &nombre) const { return m_clinica->programa() + nombre; }

    // Box 1 holds the title and box 2 the internal name, while the exported file has them the
    // other way round, name on its first line and title on its second. The boxes are looked up by
    // object name and used directly, so the window must own them under exactly these names.
    static void encabezado(APLwDocumentosAdmin &w, const QString &titulo, const QString &nombre)
    {
        w.findChild<QLineEdit *>("ItemText(1)")->setText(titulo);
        w.findChild<QLineEdit *>("ItemText(2)")->setText(nombre);
    }

    // Reads the same header boxes that encabezado() fills: 1 for the title, 2 for the internal
    // name.
    static QString texto(APLwDocumentosAdmin &w, int i)
    {
        return w.findChild<QLineEdit *>(QString("ItemText(%1)").arg(i))->text();
    }

    // Gives the bytes untouched, without text mode, so that CR LF pairs and the single-byte
    // encoding can be compared exactly. A file that cannot be opened reads as empty, which makes a
    // later comparison with expected bytes fail instead of stopping here.
    static QByteArray leer(const QString &ruta)
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // WriteOnly truncates, so a row that reuses a file name leaves nothing of the previous row's
    // content. A short write counts as a failure, not only a failed open.
    static bool escribir(const QString &ruta, const QByteArray &bytes)
    {
        QFile f(ruta);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }

    // Builds a field that exports and imports without complaint when given an ordinary name, so a
    // test changes just the member it is about. The title is derived from the name: "Nota" gives
    // "Título Nota", the text the refusal messages are then expected to quote. Measures such as
    // 1.5 and 6.3 have decimals, so the round trip also covers the decimal mark.
    static CampoRegistro campo(const QString &nombre, const QString &objeto, const QString &tamano)
    {
        CampoRegistro r;
        r.Campo = nombre;
        r.Titulo = "Título " + nombre;
        r.Objeto = objeto;
        r.Tamano = tamano;
        r.MLateral = 1.5f;
        r.MSuperior = 2;
        r.TAncho = 6.3f;
        r.TAlto = 0.5f;
        r.Activo = true;
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
    }

    // Starts from a fresh session and then grants both rights; the order matters, because
    // resetting afterwards would take the connection and the rights away again.
    // importarSinDerecho() withdraws one of them for itself.
    void init()
    {
        data::reiniciarSesion();
        data::sesion().ZUVGLvConexionDatos = m_clinica->cadenaDatos();
        data::sesion().ZUVGLvPermisoConfiguracionAcceso = true;
        data::sesion().ZUVGLvPermisoDocumentosClinicosCrear = true;
        plataforma().mensajes.clear();
        plataforma().archivos.clear();
        plataforma().respuestas.clear();
    }

    // "legible" is what leerBooleano should return and "valor" what it should store. Empty text is
    // readable and means false, whereas "Sí" and "2" are not readable at all; for those two rows
    // "valor" is only a filler.
    void booleanos_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("legible");
        QTest::addColumn<bool>("valor");
        QTest::newRow("True") << "True" << true << true;
        QTest::newRow("FALSE") << "FALSE" << true << false;
        QTest::newRow("verdadero") << "verdadero" << true << true;
        QTest::newRow("Falso") << "Falso" << true << false;
        QTest::newRow("-1") << "-1" << true << true;
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("0") << "0" << true << false;
        QTest::newRow("vacío") << "" << true << false;
        QTest::newRow("Sí") << "Sí" << false << false;
        QTest::newRow("2") << "2" << false << false;
    }

    void booleanos()
    {
        QFETCH(QString, texto);
        QFETCH(bool, legible);
        QFETCH(bool, valor);
        // Starts as the opposite of the expected value, so a call that returns true without
        // storing anything fails the comparison below.
        bool leido = !valor;
        QCOMPARE(leerBooleano(texto, &leido), legible);
        // Nothing is asked of the stored value when the text was not readable.
        if (legible)
            QCOMPARE(leido, valor);
    }

    // A structure without fields still gives a whole file: name, title, the [SQL] line and a
    // CREATE TABLE with the key columns alone. The path is queued as "vacia" and the file is
    // looked for as "vacia.mvvdcc", so the export has to add the extension itself.
    void exportarVacia()
    {
        APLwDocumentosAdmin w;
        encabezado(w, "Consulta", "DocumentoVacio");
        plataforma().archivos.enqueue(ruta("vacia"));
        w.proFormDatos_Exportar();
        QCOMPARE(leer(ruta("vacia.mvvdcc")),
                 QByteArray("DocumentoVacio\r\nConsulta\r\n[SQL]\r\nCREATE TABLE DocumentoVacio "
                            "(NoHistoria TEXT (15) NOT NULL, NoDocumento SHORT NOT NULL, "
                            "CONSTRAINT PrimaryKey PRIMARY KEY (NoHistoria, NoDocumento), "
                            "CONSTRAINT ForeignKey FOREIGN KEY (NoHistoria, NoDocumento) "
                            "REFERENCES Documentos (NoHistoria, NoDocumento))\r\n"));
        QCOMPARE(plataforma().textos(), QStringList{"Documento exportado en completo exito"});
    }

    // Full round trip through two windows: w exports, v imports, and every cell of both field
    // lists must agree. The two fields differ in what is hard to carry: a default of two lines, a
    // configuration with semicolons, a number format, and flags set both ways.
    void exportarEImportar()
    {
        APLwDocumentosAdmin w;
        encabezado(w, "Evolución", "DocumentoEvolucion");
        CampoRegistro a = campo("Nota", "TXTAM", "");
        // The line break cannot go into the file as it is, since each field takes one line there;
        // it is written as {ENTER} and must be a line break again after the import.
        a.DatosPREDET = "línea uno\r\nlínea dos";
        a.Requerido = true;
        a.objINDX = 1;
        CampoRegistro b = campo("Dosis", "NUMIN", "Byte (0 a 255)");
        b.DatosCONFIG = "INC:1;MIN:0;MAX:255";
        b.Formato = "#.##0";
        b.Activo = false;
        b.objINDX = 2;
        w.PanelCamposLST().agregar(a);
        w.PanelCamposLST().agregar(b);
        const QString archivo = ruta("evolucion.mvvdcc");
        plataforma().archivos.enqueue(archivo);
        w.proFormDatos_Exportar();
        const QByteArray bytes = leer(archivo);
        // 0xED is í and 0xB6 is ¶ in Windows-1252, one byte each, so a UTF-8 export would not
        // contain this sequence.
        QVERIFY(bytes.contains("l\xEDnea uno{ENTER}l\xEDnea dos\xB6"));
        // The line ends with Requerido and then Activo. The first field has both set, the second
        // neither, so the pairs are True, True and False, False.
        QVERIFY(bytes.contains("\xB6True\xB6True\r\n"));
        // The literal is cut after \xB6 because a hexadecimal escape takes every hexadecimal digit
        // that follows, and the F of "False" is one. "\xB6True" needs no cut, as T is not such a
        // digit.
        QVERIFY(bytes.contains("\xB6"
                               "False\xB6"
                               "False\r\n"));

        // A second export writes the same file without asking.
        plataforma().archivos.enqueue(ruta("otro.mvvdcc"));
        // The window remembers the path of its first export, so the queued one must stay in the
        // queue, with no file made under it.
        w.proFormDatos_Exportar();
        QCOMPARE(plataforma().archivos.size(), 1);
        QVERIFY(!QFile::exists(ruta("otro.mvvdcc")));
        // The unused path has to go before the import, or it would be taken as the dialog's answer
        // ahead of the file that is meant.
        plataforma().archivos.clear();

        APLwDocumentosAdmin v;
        plataforma().archivos.enqueue(archivo);
        v.proFormDatos_Importar();
        QCOMPARE(v.ZUVLCvFormDatosProceso(), 1);
        QCOMPARE(texto(v, 1), QString("Evolución"));
        QCOMPARE(texto(v, 2), QString("DocumentoEvolucion"));
        QCOMPARE(v.PanelCamposLST().filas(), 2);
        // Rows and columns both count from 1, so the bounds are inclusive; ColCampos::total is the
        // last column.
        for (int f = 1; f <= 2; ++f)
            for (int c = 1; c <= ColCampos::total; ++c)
                QCOMPARE(v.PanelCamposLST().celda(f, c), w.PanelCamposLST().celda(f, c));
        // After an import the window holds the file's path as its export path too.
        QCOMPARE(v.ZUVADMvExportarArchivo(), archivo);
    }

    // What the dialog may hand over that is no structure file: the window
    // says why at once, naming the file, and keeps what it had.
    void importarLoQueNoEsArchivo_data()
    {
        QTest::addColumn<QString>("clase");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("tubería") << "tubería"
                                 << "no es un archivo común";
        QTest::newRow("enlace a /dev/zero") << "cero"
                                            << "no es un archivo común";
        QTest::newRow("mayor que su límite") << "grande"
                                             << "es demasiado grande";
    }
    // Each run puts something else at the same path, imports it over an open structure with one
    // field, and expects one message and the structure unchanged.
    void importarLoQueNoEsArchivo()
    {
        QFETCH(QString, clase);
        QFETCH(QString, motivo);
        const QString archivo = ruta("x.mvvdcc");
        // mkfifo and symlink fail when the name is already taken, so anything left at the path
        // goes first.
        QFile::remove(archivo);
        const QByteArray nombre = QFile::encodeName(archivo);
        if (clase == "tubería") {
            // Opening a pipe for reading waits until somebody opens it for writing, and nobody
            // does here. The import has to notice what it is before a plain open, or the test
            // would hang.
            QCOMPARE(::mkfifo(nombre.constData(), 0600), 0);
        } else if (clase == "cero") {
            // The link itself has an ordinary name, but its target is a device that delivers zero
            // bytes without end; the check must therefore look at what the link leads to.
            QCOMPARE(::symlink("/dev/zero", nombre.constData()), 0);
        } else {
            const int fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            QVERIFY(fd >= 0);
            // One byte over the limit for texts is the smallest size to be refused. Stretching the
            // file sets its length without writing the content, so the row stays quick however
            // large the limit is.
            QCOMPARE(::ftruncate(fd, data::Lectura::kTexto + 1), 0);
            ::close(fd);
        }
        APLwDocumentosAdmin w;
        encabezado(w, "Abierta", "DocumentoAbierto");
        w.PanelCamposLST().agregar(campo("Previo", "TXTAM", ""));
        plataforma().archivos.enqueue(archivo);
        w.proFormDatos_Importar();
        // Removed before the first check, since a failed QCOMPARE leaves the function at once and
        // would leave the pipe or link behind for other tests.
        QFile::remove(archivo);
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.size(), 1);
        // The message must carry three things: that nothing was imported, the reason for this kind
        // of file, and the full path.
        QVERIFY2(textos.first().startsWith("El documento no se importó. ") &&
                     textos.first().contains(motivo) && textos.first().contains(archivo),
                 qPrintable(textos.first()));
        QCOMPARE(texto(w, 2), QString("DocumentoAbierto"));
        QCOMPARE(w.PanelCamposLST().filas(), 1);
        QCOMPARE(w.PanelCamposLST().fila(1).Campo, QString("Previo"));
    }

    // Two different reasons for one refusal. "≥" has no place in Windows-1252; "¶" has one, but it
    // is the mark between values, so inside a default it would split the field's line in two.
    void caracterNoAdmitido_data()
    {
        QTest::addColumn<QString>("predeterminado");
        QTest::addColumn<QString>("caracter");
        QTest::newRow("fuera de Windows-1252") << "≥ 5"
                                               << "≥";
        QTest::newRow("separador") << "a¶b"
                                   << "¶";
    }

    void caracterNoAdmitido()
    {
        QFETCH(QString, predeterminado);
        QFETCH(QString, caracter);
        APLwDocumentosAdmin w;
        encabezado(w, "Consulta", "DocumentoConsulta");
        CampoRegistro a = campo("Nota", "TXTAM", "");
        a.DatosPREDET = predeterminado;
        w.PanelCamposLST().agregar(a);
        plataforma().archivos.enqueue(ruta("malo.mvvdcc"));
        w.proFormDatos_Exportar();
        // The refusal must come before the file is created: not even an empty one may be left.
        QVERIFY(!QFile::exists(ruta("malo.mvvdcc")));
        QCOMPARE(plataforma().textos(),
                 QStringList{"El documento no se exportó: el campo 'Título Nota' (Nota) tiene "
                             "en sus valores un carácter que el archivo no admite (" +
                             caracter + ")"});
    }

    // An export writes only what "Importar documento" takes: a field name the
    // import refuses (a column every document keeps, or one PostgreSQL gives
    // every table, any letter case; a name off the rule) refuses the export,
    // naming the field, through the import's own reading; an ordinary name,
    // and a word a store reserves, which earlier builds let a field take,
    // export and come back.
    void exportarLoQueSeImporta_data()
    {
        QTest::addColumn<QString>("nombre");
        QTest::addColumn<bool>("exporta");
        for (const QString &n :
             nombrescampo::enTodaForma(nombrescampo::kColumnasFijas + nombrescampo::kDelSistema))
            QTest::addRow("%s", qPrintable(n)) << n << false;
        // Reserved words must be accepted in every form that enTodaForma produces, unlike the
        // fixed and system columns above.
        for (const QString &n : nombrescampo::enTodaForma(nombrescampo::kReservadas))
            QTest::addRow("%s", qPrintable(n)) << n << true;
        // Each breaks a different part of the name rule: a leading digit, a letter outside plain A
        // to Z, a space, an underscore, and 21 characters where 20 is the most.
        for (const QString &n : {QString("1dato"), QString("Año"), QString("con espacio"),
                                 QString("guion_bajo"), QString(21, 'x')})
            QTest::addRow("%s", qPrintable(n)) << n << false;
        for (const QString &n : nombrescampo::kComunes)
            QTest::addRow("%s", qPrintable(n)) << n << true;
    }
    void exportarLoQueSeImporta()
    {
        QFETCH(QString, nombre);
        QFETCH(bool, exporta);
        // Neither window nor disk takes part: the lines come from lineasExportacion and, when
        // accepted, go straight into leerExportacion.
        const Exportacion x =
            lineasExportacion("DocumentoPrueba", "Prueba", {campo(nombre, "TXTAM", "")});
        QCOMPARE(x.ok, exporta);
        if (!exporta) {
            QVERIFY(x.lineas.isEmpty());
            // Marks the refusal as one that comes from the import's rules, and not from a
            // character the file cannot hold.
            QVERIFY(x.noSeImportaria);
            QVERIFY2(
                x.rechazo.texto().startsWith("el campo 'Título " + nombre + "' (" + nombre + ") "),
                qPrintable(x.rechazo.texto()));
            return;
        }
        const Importacion r = leerExportacion(x.lineas);
        QVERIFY2(r.ok, qPrintable(r.rechazo.texto()));
        QCOMPARE(r.campos.size(), 1);
        QCOMPARE(r.campos.first().Campo, nombre);
    }

    // The export decides on the file as it will be on the disk: a line break
    // in a text that the file keeps on one line (the structure's title, a
    // field's title, format or size) would split its line there, and the
    // import would then refuse the file or read another structure. Such an
    // export is refused, naming where; texts of every other kind export and
    // come back as they were, through "Importar documento".
    void exportarComoQuedaEnDisco_data()
    {
        // "titulo" is the structure's title, "tituloCampo" and "formato" belong to its one field.
        // A refused row spoils just one of the three, which lets the test tell from the title
        // alone whom the message should name.
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("tituloCampo");
        QTest::addColumn<QString>("formato");
        QTest::addColumn<bool>("exporta");
        QTest::newRow("salto en el título") << "Con\nsalto"
                                            << "Nota"
                                            << "" << false;
        QTest::newRow("salto y retorno en el título") << "Con\r\nsalto"
                                                      << "Nota"
                                                      << "" << false;
        QTest::newRow("salto en el título de un campo") << "Consulta"
                                                        << "Nota\nlarga"
                                                        << "" << false;
        QTest::newRow("salto y retorno en el título de un campo") << "Consulta"
                                                                  << "Nota\r\nlarga"
                                                                  << "" << false;
        QTest::newRow("salto en el formato") << "Consulta"
                                             << "Nota"
                                             << "#\n0" << false;
        QTest::newRow("tildes y eñes") << "Evolución ñ"
                                       << "Nota ¿Sí? áéíóú"
                                       << "" << true;
        QTest::newRow("tabulador y espacios") << " Con\ttab "
                                              << "  Nota  "
                                              << "#.##0" << true;
        // In a field's line {ENTER} stands for a line break, so a title that holds those very
        // characters would come back changed. The structure's title, on a line of its own, does
        // not go through that replacement, and the next row accepts it there.
        QTest::newRow("«{ENTER}» en el título de un campo") << "Consulta"
                                                            << "Nota {ENTER}"
                                                            << "" << false;
        QTest::newRow("«{ENTER}» en el título") << "{ENTER} no"
                                                << "Nota"
                                                << "" << true;
        // A lone carriage return does not end a line of the file, only a line feed does, with or
        // without a return before it; so this title comes back whole.
        QTest::newRow("retorno suelto en el título") << "Con\rretorno"
                                                     << "Nota"
                                                     << "" << true;
    }
    void exportarComoQuedaEnDisco()
    {
        QFETCH(QString, titulo);
        QFETCH(QString, tituloCampo);
        QFETCH(QString, formato);
        QFETCH(bool, exporta);
        APLwDocumentosAdmin w;
        encabezado(w, titulo, "DocumentoConsulta");
        CampoRegistro a = campo("Nota", "TXTAM", "");
        a.Titulo = tituloCampo;
        a.Formato = formato;
        a.objINDX = 1;
        w.PanelCamposLST().agregar(a);
        const QString archivo = ruta("disco.mvvdcc");
        // All rows share this path. Without the removal, a refused row that runs after an accepted
        // one would find the earlier file and fail the check that none exists.
        QFile::remove(archivo);
        plataforma().archivos.enqueue(archivo);
        w.proFormDatos_Exportar();
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.size(), 1);
        if (!exporta) {
            // The field, by its title; or the structure.
            const QString donde =
                titulo == "Consulta" ? "archivo: el campo '" : "archivo: el documento '";
            QVERIFY2(textos.first().startsWith("El documento no se exportó porque «Importar "
                                               "documento» no tomaría el archivo: ") &&
                         textos.first().contains(donde) &&
                         textos.first().contains("no devuelve tal como está"),
                     qPrintable(textos.first()));
            QVERIFY(!QFile::exists(archivo));
            return;
        }
        QCOMPARE(textos, QStringList{"Documento exportado en completo exito"});
        // Reads the file from disk and not the lines in memory, so what the encoding and the line
        // ends did to the texts is part of the comparison.
        const Importacion r = leerArchivoExportacion(archivo);
        QVERIFY2(r.ok, qPrintable(r.error + r.rechazo.texto()));
        // Compared with the window's title box and not with the row's text, because the box is
        // where the export takes the title from.
        QCOMPARE(r.titulo, texto(w, 1));
        QCOMPARE(r.documento, QString("DocumentoConsulta"));
        QCOMPARE(r.campos.size(), 1);
        QCOMPARE(r.campos.first().Titulo, tituloCampo);
        QCOMPARE(r.campos.first().Formato, formato);
    }

    // The window says why and writes nothing, as for a character the file
    // cannot carry.
    void exportarNombreRechazado()
    {
        // "ctid" is a column PostgreSQL gives each table. exportarLoQueSeImporta() covers such
        // names without a window; here the same refusal has to reach the user as one message and
        // stop the file from being written.
        APLwDocumentosAdmin w;
        encabezado(w, "Consulta", "DocumentoConsulta");
        w.PanelCamposLST().agregar(campo("ctid", "TXTAM", ""));
        plataforma().archivos.enqueue(ruta("rechazado.mvvdcc"));
        w.proFormDatos_Exportar();
        QVERIFY(!QFile::exists(ruta("rechazado.mvvdcc")));
        const QStringList textos = plataforma().textos();
        QCOMPARE(textos.size(), 1);
        QVERIFY2(textos.first().startsWith("El documento no se exportó porque «Importar "
                                           "documento» no tomaría el archivo: el campo 'Título "
                                           "ctid' (ctid) tiene un nombre"),
                 qPrintable(textos.first()));
    }

    void importarArchivo_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<int>("lineaMala"); // 0: imported
        QTest::addColumn<int>("campos");
        QTest::addColumn<QString>("motivo"); // what the structure check said of it
        // A correct field line with its 13 values. Two marks in a row enclose an empty value, and
        // "0,5" has a decimal comma. Where a digit follows the mark, the literal is cut so that
        // the digit is not read as part of the escape.
        const QByteArray bien = "cpoA\xB6T\xB6TXTCT\xB6"
                                "1\xB6"
                                "1\xB6"
                                "5\xB6"
                                "0,5\xB6\xB6"
                                "50\xB6\xB6\xB6"
                                "False\xB6True";
        // A field line of `objeto` and `tamano` whose default is `predet`.
        const auto conPredeterminado = [](const QByteArray &objeto, const QByteArray &tamano,
                                          const QByteArray &predet) {
            // Same 13 values as above, with the type third, the size ninth and the default tenth.
            return "cpoA\xB6T\xB6" + objeto + "\xB6" + "1\xB6" + "1\xB6" + "5\xB6" + "0,5\xB6\xB6" +
                   tamano + "\xB6" + predet + "\xB6\xB6" + "False\xB6True";
        };
        const QString largo = ": el campo 'T' (cpoA) tiene un valor predeterminado más largo que "
                              "su tamaño (10 caracteres)";
        const QString numero =
            ": el campo 'T' (cpoA) tiene un valor predeterminado que no cabe en su tamaño (%1)";
        QTest::newRow("completo") << "DocumentoX\r\nT\r\n" + bien + "\r\n[SQL]\r\nCREATE\r\n"
                                  << 0 << 1 << "";
        // The second line is the good one under another name plus one more value, which makes 14.
        // The different name matters: a repeated one would be a fault as well.
        QTest::newRow("catorce valores en la línea 4")
            << "DocumentoX\r\nT\r\n" + bien + "\r\n" + QByteArray(bien).replace("cpoA", "cpoB") +
                   "\xB6x\r\n[SQL]\r\n"
            << 4 << 0 << ": el campo 'T' (cpoB) tiene 14 valores en su línea, y un campo tiene 13";
        // A blank line closes the list of fields just as [SQL] does, so "basura" after it must not
        // be read as a broken field.
        QTest::newRow("línea vacía termina") << "DocumentoX\r\nT\r\n" + bien + "\r\n\r\nbasura\r\n"
                                             << 0 << 1 << "";
        QTest::newRow("sin final") << "DocumentoX\r\nT\r\n" + bien + "\r\n"
                                   << 4 << 0 << ": el archivo termina antes de la línea [SQL]";
        QTest::newRow("tipo desconocido")
            << "DocumentoX\r\nT\r\n" + QByteArray(bien).replace("TXTCT", "XXXXX") + "\r\n[SQL]\r\n"
            << 3 << 0 << ": el campo 'T' (cpoA) es de un tipo que el programa no conoce (XXXXX)";
        // "True" occurs once in the line, as its last value, so only the availability flag is
        // spoilt. The byte 0xE1 is á, and the message must show it decoded.
        QTest::newRow("bandera ilegible")
            << "DocumentoX\r\nT\r\n" + QByteArray(bien).replace("True", "Quiz\xE1s") +
                   "\r\n[SQL]\r\n"
            << 3 << 0
            << ": el campo 'T' (cpoA) tiene como «disponible» un valor que no es verdadero ni "
               "falso (Quizás)";
        // "cpoA" and "CPOA" are the same name: letter case does not tell two fields apart.
        QTest::newRow("nombre repetido")
            << "DocumentoX\r\nT\r\n" + bien + "\r\n" + QByteArray(bien).replace("cpoA", "CPOA") +
                   "\r\n[SQL]\r\n"
            << 4 << 0 << ": el campo 'T' (CPOA) tiene el mismo nombre que otro campo del documento";
        QTest::newRow("nombre interno")
            << QByteArray("Documento X\r\nT\r\n[SQL]\r\n") << 1 << 0
            << ": el documento 'T' (Documento X) tiene un nombre interno no válido: de 1 a 30 "
               "caracteres, solo letras sin tilde y números, empezando por una letra";
        // Defaults that no entry could store, and their ordinary neighbours.
        QTest::newRow("texto más largo que su tamaño")
            << "DocumentoX\r\nT\r\n" + conPredeterminado("TXTCT", "10", QByteArray(11, 'a')) +
                   "\r\n[SQL]\r\n"
            << 3 << 0 << largo;
        // Ten characters in a size of ten: the limit itself is allowed, and the row above, with
        // eleven, is the first beyond it.
        QTest::newRow("texto de su tamaño")
            << "DocumentoX\r\nT\r\n" + conPredeterminado("TXTCT", "10", QByteArray(10, 'a')) +
                   "\r\n[SQL]\r\n"
            << 0 << 1 << "";
        QTest::newRow("número fuera de su rango")
            << "DocumentoX\r\nT\r\n" + conPredeterminado("NUMER", "Byte (0 a 255)", "256") +
                   "\r\n[SQL]\r\n"
            << 3 << 0 << numero.arg("Byte (0 a 255)");
        QTest::newRow("escalonado fuera de su rango")
            << "DocumentoX\r\nT\r\n" +
                   conPredeterminado("NUMIN", "Entero (-32.768 a 32.767 )", "-40000") +
                   "\r\n[SQL]\r\n"
            << 3 << 0 << numero.arg("Entero (-32.768 a 32.767 )");
        // 255 is the top of the range and is accepted, against 256 in the row that is refused.
        QTest::newRow("número en su rango")
            << "DocumentoX\r\nT\r\n" + conPredeterminado("NUMER", "Byte (0 a 255)", "255") +
                   "\r\n[SQL]\r\n"
            << 0 << 1 << "";
    }

    // Imports over an open structure with unsaved changes. A bad file must leave that structure as
    // it was; a good one must replace it, "Previo" included.
    void importarArchivo()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(int, lineaMala);
        QFETCH(int, campos);
        QFETCH(QString, motivo);
        const QString archivo = ruta("entrada.mvvdcc");
        QVERIFY(escribir(archivo, contenido));
        APLwDocumentosAdmin w;
        encabezado(w, "Abierta", "DocumentoAbierto");
        w.PanelCamposLST().agregar(campo("Previo", "TXTAM", ""));
        // Through the shown window's menu, as the designer imports.
        w.show();
        // The buttons are pressed with real mouse events and checked with isVisible(), so the
        // window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        plataforma().archivos.enqueue(archivo);
        // The open structure's changes are let go.
        plataforma().respuestas.enqueue(ui::Respuesta::No);
        // The first button opens the menu that holds the second, so the order is fixed, and each
        // is checked to be visible just before its click.
        for (const char *b : {"BotonOpciones", "BotonOpcionesMenuBTN(1)"}) {
            auto *boton = w.findChild<QPushButton *>(b);
            QVERIFY(boton && boton->isVisible());
            QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
        }
        // An empty queue proves that the clicks got as far as the file dialog.
        QVERIFY(plataforma().archivos.isEmpty());
        QCOMPARE(plataforma().textos().value(0), QString(core::kCambiosSinGuardar));
        // The question about unsaved changes comes first; once it is taken out, what remains is
        // what the import itself said.
        plataforma().mensajes.removeFirst();
        if (lineaMala) {
            QCOMPARE(plataforma().textos(),
                     QStringList{QString("El archivo 'entrada.mvvdcc' no es una estructura de "
                                         "documento válida (línea %1)")
                                     .arg(lineaMala) +
                                 motivo});
            // A row that expects a refusal must also say why.
            QVERIFY(!motivo.isEmpty());
            QCOMPARE(texto(w, 2), QString("DocumentoAbierto"));
            QCOMPARE(w.PanelCamposLST().filas(), 1);
            QCOMPARE(w.PanelCamposLST().fila(1).Campo, QString("Previo"));
            return;
        }
        QVERIFY(plataforma().textos().isEmpty());
        QCOMPARE(texto(w, 2), QString("DocumentoX"));
        QCOMPARE(w.PanelCamposLST().filas(), campos);
        // "0,5" in the file has to be read as one half, whatever the decimal mark in use.
        QCOMPARE(w.PanelCamposLST().fila(1).TAlto, 0.5f);
        QVERIFY(w.PanelCamposLST().fila(1).Activo);
    }

    // A damaged file's very long text is quoted by its start on one line, in
    // the refusal "Importar documento" shows: whatever stands where, the box
    // is as short as with an ordinary text. A file of long values is read
    // once, field by field.
    void textoLargoCitado_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("motivo");
        constexpr int kDiezMillones = 10'000'000;
        const QByteArray mucho(kDiezMillones, 'X');
        // Names, titles and types are cut at 80 characters, other values at 200, each with an
        // ellipsis after the cut. Both come from ten million X, so a message that held the text
        // whole would be plain to see.
        const QString citado = QString(80, 'X') + QChar(0x2026);
        const QString valor = QString(200, 'X') + QChar(0x2026);
        // A field line whose value `i` (from 0) is `v`.
        const auto linea = [](int i, const QByteArray &v) {
            // The 13 values of a good line, of which one is replaced: 0 is the name, 1 the title,
            // 2 the type, 3 the side margin, 9 the default and 11 the required flag.
            QList<QByteArray> valores = {"cpoA", "T",  "TXTCT", "1", "1",     "5",   "0,5",
                                         "",     "50", "",      "",  "False", "True"};
            valores[i] = v;
            return valores.join('\xB6');
        };
        const QByteArray encabezado = "DocumentoX\r\nT\r\n";
        QTest::newRow("nombre interno") << mucho + "\r\nT\r\n[SQL]\r\n"
                                        << "(línea 1): el documento 'T' (" + citado +
                                               ") tiene un nombre interno no válido: de 1 a 30 "
                                               "caracteres, solo letras sin tilde y números, "
                                               "empezando por una letra";
        QTest::newRow("título") << "DocumentoX\r\n" + mucho + "\r\n[SQL]\r\n"
                                << "(línea 2): el documento '" + citado +
                                       "' (DocumentoX) tiene un título de más de 30 caracteres";
        QTest::newRow("título de un campo")
            << encabezado + linea(1, mucho) + "\r\n[SQL]\r\n"
            << "(línea 3): el campo '" + citado +
                   "' (cpoA) tiene un título de más de 50 caracteres";
        QTest::newRow("nombre de un campo") << encabezado + linea(0, mucho) + "\r\n[SQL]\r\n"
                                            << "(línea 3): el campo 'T' (" + citado +
                                                   ") tiene un nombre no válido: de 1 a 20 "
                                                   "caracteres, solo letras sin tilde y "
                                                   "números, empezando por una letra";
        QTest::newRow("tipo") << encabezado + linea(2, mucho) + "\r\n[SQL]\r\n"
                              << "(línea 3): el campo 'T' (cpoA) es de un tipo que el programa no "
                                 "conoce (" +
                                     citado + ")";
        QTest::newRow("medida") << encabezado + linea(3, mucho) + "\r\n[SQL]\r\n"
                                << "(línea 3): el campo 'T' (cpoA) tiene un margen lateral que no "
                                   "es un número de centímetros (" +
                                       valor + ")";
        QTest::newRow("requerido") << encabezado + linea(11, mucho) + "\r\n[SQL]\r\n"
                                   << "(línea 3): el campo 'T' (cpoA) tiene como «requerido» un "
                                      "valor que no es verdadero ni falso (" +
                                          valor + ")";
        // Characters of several bytes at the cut, and control characters.
        const QString cara = QString::fromUtf8("\U0001F600");
        // The byte order mark has the file read as UTF-8, where ¶ takes two bytes, hence the
        // replacement. Each emoji has four bytes there and two units in a QString, so the cut must
        // count 80 whole characters, 160 units, and never split a pair.
        QTest::newRow("emojis en UTF-8")
            << "\xEF\xBB\xBF" + encabezado +
                   linea(1, cara.repeated(kDiezMillones / 4).toUtf8()).replace("\xB6", "\xC2\xB6") +
                   "\r\n[SQL]\r\n"
            << "(línea 3): el campo '" + cara.repeated(80) + QChar(0x2026) +
                   "' (cpoA) tiene un título de más de 50 caracteres";
        // The title has 66 characters: too long for a field, but below the 80 of a quotation, so
        // nothing is cut. Escape and bell each turn into the replacement character, while the
        // printable "[2J" between them stays.
        QTest::newRow("caracteres de control")
            << encabezado +
                   linea(1, QByteArray(60, 'a') + "\x1b[2J\x07"
                                                  "b") +
                   "\r\n[SQL]\r\n"
            << "(línea 3): el campo '" + QString(60, 'a') + QChar::ReplacementCharacter + "[2J" +
                   QChar::ReplacementCharacter +
                   "b' (cpoA) tiene un título de más de 50 caracteres";
        // 250 fields of long defaults, the last one refused: each read once.
        QByteArray campos;
        for (int i = 1; i <= 250; ++i) {
            // Ten megabytes in all, spread over 250 defaults of 40,000 digits. The names are made
            // distinct and the size is emptied, so neither a repeated name nor a default longer
            // than its size stops the reading early.
            QByteArray l = linea(9, QByteArray(40'000, '7'));
            l.replace("cpoA", "cpo" + QByteArray::number(i))
                .replace("TXTCT", i == 250 ? "XXXXX" : "TXTAM")
                .replace("\xB6"
                         "50\xB6",
                         "\xB6\xB6");
            campos += l + "\r\n";
        }
        QTest::newRow("250 campos de valores largos")
            << encabezado + campos + "[SQL]\r\n"
            << "(línea 252): el campo 'T' (cpo250) es de un tipo que el programa no conoce "
               "(XXXXX)";
    }
    // Nothing is open or changed in this window, so no question about saving comes up and the
    // refusal must be the only message.
    void textoLargoCitado()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, motivo);
        const QString archivo = ruta("largo.mvvdcc");
        QVERIFY(escribir(archivo, contenido));
        APLwDocumentosAdmin w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        plataforma().archivos.enqueue(archivo);
        for (const char *b : {"BotonOpciones", "BotonOpcionesMenuBTN(1)"}) {
            auto *boton = w.findChild<QPushButton *>(b);
            QVERIFY(boton && boton->isVisible());
            QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
        }
        QCOMPARE(plataforma().textos(),
                 QStringList{"El archivo 'largo.mvvdcc' no es una estructura de documento "
                             "válida " +
                             motivo});
    }

    // A line with 12 values lacks the last one, the availability flag. It is still accepted: the
    // twelfth value is read as Requerido, and Activo is left false.
    void lineaDeDoceValores()
    {
        const QString archivo = ruta("doce.mvvdcc");
        QVERIFY(escribir(archivo, "DocumentoX\r\nT\r\ncpoA\xB6T\xB6TXTCT\xB6"
                                  "1\xB6"
                                  "1\xB6"
                                  "5\xB6"
                                  "0,5\xB6\xB6"
                                  "50\xB6\xB6\xB6True\r\n[SQL]\r\n"));
        APLwDocumentosAdmin w;
        plataforma().archivos.enqueue(archivo);
        w.proFormDatos_Importar();
        QCOMPARE(w.PanelCamposLST().filas(), 1);
        QVERIFY(w.PanelCamposLST().fila(1).Requerido);
        QCOMPARE(w.PanelCamposLST().celda(1, ColCampos::Activo), QVariant(false));
    }

    void importarSinDerecho()
    {
        data::sesion().ZUVGLvPermisoConfiguracionAcceso = false;
        APLwDocumentosAdmin w;
        plataforma().archivos.enqueue(ruta("x.mvvdcc"));
        w.proFormDatos_Importar();
        QCOMPARE(plataforma().textos(),
                 QStringList{"¡Upps lo siento!, no tienes permiso para realizar esta operación"});
        // The path is still queued, so the right was checked before the file dialog was opened.
        QCOMPARE(plataforma().archivos.size(), 1);
    }
};

QTEST_MAIN(TstArchivoEstructura)
#include "tst_archivoestructura.moc"
