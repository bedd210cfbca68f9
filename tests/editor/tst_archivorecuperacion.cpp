#include "data/ArchivosRecuperacion.h"
#include "data/EscrituraArchivo.h"
#include "data/LecturaArchivo.h"
#include "data/TextoArchivo.h"
#include "editor/ArchivoRecuperacion.h"
#include "editor/EscritorRecuperacion.h"
#include "editor/ListadoPendientes.h"
#include "editor/TiempoEditor.h"
#include "fixtures/ConsumoProceso.h"
#include "fixtures/CopiaRecuperacion.h"
#include "fixtures/DiscoLleno.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

using namespace editor;

// The recovery file without a window: its text, its reading, and the writer's
// files in a temporary folder.
class TstArchivoRecuperacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_carpeta;
    int m_conversiones = 0;
    QList<int> m_fallan; // pictures the converter refuses

    static ContenidoRecuperacion ejemplo()
    {
        ContenidoRecuperacion c;
        c.cabecera = {"EVOLUCION", "Evolución médica", "1234", "Paciente Ejemplo", "usuario1"};
        c.documentos.append(DocumentoRecuperacion{"EVOLUCION",
                                                  {{"Motivo", "Dolor de cabeza"},
                                                   {"Notas", "primera línea\r\nsegunda línea"},
                                                   {"Peso", "70"},
                                                   {"Fumador", "SI"}}});
        c.prescripciones.append(
            PrescripcionRecuperacion{"Receta", "Acetaminofén 500 mg\r\ncada 8 horas"});
        return c;
    }

    EscritorRecuperacion::Convertidor convertidor()
    {
        return [this](int n, const QString &temporal, const QString &final) {
            ++m_conversiones;
            if (m_fallan.contains(n))
                return false;
            QImage imagen(40 + n, 30, QImage::Format_RGB32);
            imagen.fill(Qt::darkCyan);
            return imagen.save(temporal, "PNG") && QImage(temporal).save(final, "JPEG", 100) &&
                   QFile::remove(temporal);
        };
    }

    QStringList nombres() const { return QDir(m_carpeta).entryList(QDir::Files, QDir::Name); }

    // A save as the writer makes it, but an automatic one beside the base's
    // pending copy, as earlier builds left them: the pending file waits
    // under its name in capitals, which the writer does not write into.
    bool guardarJunto(EscritorRecuperacion &e, const QString &base, const ContenidoRecuperacion &c,
                      const QVector<ImagenEntrada> &imagenes, bool temporal,
                      ImagenesEscritas *escritas, QString *error)
    {
        const QString pendiente = m_carpeta + base + data::Recuperacion::kPendiente;
        const QString aparte = m_carpeta + base + QString(data::Recuperacion::kPendiente).toUpper();
        const bool movida = !temporal && QFile::rename(pendiente, aparte);
        const bool ok = e.guardar(c, imagenes, temporal, convertidor(), escritas, error);
        return (!movida || QFile::rename(aparte, pendiente)) && ok;
    }

    QByteArray bytes(const QString &nombre) const
    {
        QFile f(m_carpeta + nombre);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs the helper on the recovery folder until it stands at `punto`.
    void detenerEn(QProcess &ayudante, const QString &punto, const QString &noHistoria)
    {
        ayudante.start(QCoreApplication::applicationDirPath() + "/ayudante_recuperacion",
                       {m_carpeta, punto, noHistoria});
        QVERIFY(ayudante.waitForStarted());
        QByteArray salida;
        while (!salida.contains("LISTO") && ayudante.waitForReadyRead(20000))
            salida += ayudante.readAllStandardOutput();
        QVERIFY2(salida.contains("LISTO"), salida.constData());
    }

    // Runs the helper on the recovery folder and kills it at `punto`.
    void matarEn(const QString &punto, const QString &noHistoria)
    {
        QProcess ayudante;
        detenerEn(ayudante, punto, noHistoria);
        ayudante.kill();
        QVERIFY(ayudante.waitForFinished());
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // The recovery folder inside the temporary one: what a name could
        // put outside it would show beside it.
        m_carpeta = m_dir->path() + "/Recuperacion/";
        QVERIFY(QDir().mkpath(m_carpeta));
        m_conversiones = 0;
        m_fallan.clear();
    }

    void ejemploExacto()
    {
        EscritorRecuperacion e(m_carpeta, "20240315-1234-EVOLUCION");
        ImagenesEscritas escritas;
        QString error;
        QVERIFY2(e.guardar(ejemplo(), {{"Radiografía", 1}}, true, convertidor(), &escritas, &error),
                 qPrintable(error));
        const QByteArray esperado =
            QByteArray("EVOLUCION\r\nEvoluci\xF3n m\xE9"
                       "dica\r\n1234\r\nPaciente Ejemplo\r\n"
                       "usuario1\r\n[DOC]\xB6"
                       "EVOLUCION\r\nMotivo\xB6"
                       "Dolor de cabeza\xB6\r\n"
                       "Notas\xB6primera l\xEDnea{ENTER}segunda l\xEDnea\xB6\r\n"
                       "Peso\xB6"
                       "70\xB6\r\nFumador\xB6SI\xB6\r\n"
                       "[PRE]\xB6Receta\xB6"
                       "Acetaminof\xE9n 500 mg{ENTER}cada 8 horas\xB6\r\n"
                       "[IMG]\xB6Radiograf\xED"
                       "a\xB6"
                       "20240315-1234-EVOLUCION-IMGS-01\xB6\r\n"
                       "\r\n");
        const QByteArray escrito = bytes("20240315-1234-EVOLUCION.zuvkxdr");
        QCOMPARE(escrito.size(), 278);
        QCOMPARE(escrito, esperado);
        QVERIFY(escrito.endsWith("\xB6\r\n\r\n"));
        QCOMPARE(QFile::permissions(m_carpeta + "20240315-1234-EVOLUCION.zuvkxdr") & 0xF0FF,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(nombres(), (QStringList{"20240315-1234-EVOLUCION-IMGS-01.zuvkxdrimg",
                                         "20240315-1234-EVOLUCION.zuvkxdr"}));
        QCOMPARE(QImageReader(m_carpeta + "20240315-1234-EVOLUCION-IMGS-01.zuvkxdrimg").format(),
                 QByteArray("jpeg"));
        // The picture is as private as the text.
        QCOMPARE(QFile::permissions(m_carpeta + "20240315-1234-EVOLUCION-IMGS-01.zuvkxdrimg") &
                     0xF0FF,
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        // And it reads back as written.
        ContenidoRecuperacion c;
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + "20240315-1234-EVOLUCION.zuvkxdr", &c,
                                                 &error));
        QCOMPARE(c.cabecera.titulo, QString("Evolución médica"));
        QCOMPARE(c.documentos.size(), 1);
        QCOMPARE(c.documentos[0].campos.size(), 4);
        QCOMPARE(c.documentos[0].campos[1].valor, QString("primera línea{ENTER}segunda línea"));
        QCOMPARE(c.prescripciones.size(), 1);
        QCOMPARE(c.prescripciones[0].texto, QString("Acetaminofén 500 mg\r\ncada 8 horas"));
        QCOMPARE(c.imagenes.size(), 1);
        QCOMPARE(c.imagenes[0].nombre, QString("Radiografía"));
        QCOMPARE(c.imagenes[0].parte, QString("20240315-1234-EVOLUCION-IMGS-01"));
    }

    void codificaciones()
    {
        // A character Windows-1252 has not got: the whole file is UTF-8 with a BOM.
        ContenidoRecuperacion c = ejemplo();
        c.documentos[0].campos[0].valor = "PA ≥ 140";
        EscritorRecuperacion e(m_carpeta, "b");
        ImagenesEscritas escritas;
        QString error;
        QVERIFY(e.guardar(c, {}, false, convertidor(), &escritas, &error));
        QVERIFY(bytes("b.zuvkxdrauto")
                    .startsWith("\xEF\xBB\xBF"
                                "EVOLUCION\r\n"));
        ContenidoRecuperacion leido;
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + "b.zuvkxdrauto", &leido, &error));
        QCOMPARE(leido.cabecera.estructura, QString("EVOLUCION"));
        QCOMPARE(leido.documentos[0].campos[0].valor, QString("PA ≥ 140"));
        QCOMPARE(leido.cabecera.titulo, QString("Evolución médica"));

        // Windows-1252 with LF only reads alike.
        QFile f(m_carpeta + "c.zuvkxdr");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("EVOLUCION\nEvoluci\xF3n\n1\nP\nu\n[DOC]\xB6"
                "EVOLUCION\nMotivo\xB6"
                "a\xF1o\xB6\n\n");
        f.close();
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + "c.zuvkxdr", &leido, &error));
        QCOMPARE(leido.cabecera.titulo, QString("Evolución"));
        QCOMPARE(leido.documentos[0].campos[0].valor, QString("año"));
    }

    void lectura_data()
    {
        QTest::addColumn<QString>("cuerpo");
        QTest::addColumn<int>("documentos");
        QTest::addColumn<QStringList>("valores"); // name=value of the fields read
        QTest::addColumn<int>("prescripciones");
        QTest::addColumn<int>("imagenes");
        const QString s = QChar(0xB6);
        QTest::newRow("sin cuerpo") << "\n" << 0 << QStringList() << 0 << 0;
        QTest::newRow("doc sin campos") << "[DOC]" + s + "E\n\n" << 1 << QStringList() << 0 << 0;
        QTest::newRow("valor con pilcrow") << "[DOC]" + s + "E\nA" + s + "x" + s + "y" + s + "\n\n"
                                           << 1 << QStringList{"A=x" + s + "y"} << 0 << 0;
        QTest::newRow("la ultima linea no cuenta")
            << "[DOC]" + s + "E\nA" + s + "1" + s + "\nB" + s + "2" + s << 1 << QStringList{"A=1"}
            << 0 << 0;
        QTest::newRow("una linea vacia termina")
            << "[DOC]" + s + "E\nA" + s + "1" + s + "\n\n[PRE]" + s + "R" + s + "t" + s + "\n\n"
            << 1 << QStringList{"A=1"} << 0 << 0;
        QTest::newRow("imagen ajena")
            << "[IMG]" + s + "n" + s + "../x" + s + "\n[IMG]" + s + "n" + s + "/etc/x" + s +
                   "\n[IMG]" + s + "n" + s + "base-IMGS-02" + s + "\n\n"
            << 0 << QStringList() << 0 << 1;
        QTest::newRow("fases en orden") << "[PRE]" + s + "R" + s + "t" + s + "\n[DOC]" + s + "E\n\n"
                                        << 0 << QStringList() << 1 << 0;
    }
    void lectura()
    {
        QFETCH(QString, cuerpo);
        QFETCH(int, documentos);
        QFETCH(QStringList, valores);
        QFETCH(int, prescripciones);
        QFETCH(int, imagenes);
        QStringList lineas = {"E", "T", "1", "P", "u"};
        lineas << data::Texto::lineas(cuerpo);
        ContenidoRecuperacion c;
        QString error;
        QStringList rechazadas;
        QVERIFY(ArchivoRecuperacion::leer(lineas, "base", &c, &error, &rechazadas));
        QCOMPARE(c.documentos.size(), documentos);
        QStringList leidos;
        for (const DocumentoRecuperacion &d : c.documentos)
            for (const CampoRecuperacion &f : d.campos)
                leidos << f.nombre + "=" + f.valor;
        QCOMPARE(leidos, valores);
        QCOMPARE(c.prescripciones.size(), prescripciones);
        QCOMPARE(c.imagenes.size(), imagenes);
        if (QByteArray(QTest::currentDataTag()) == "imagen ajena")
            QCOMPARE(rechazadas, (QStringList{"../x", "/etc/x"}));
    }

    // Each refusal says why in words for the user.
    void archivosMalos_data()
    {
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("tres lineas")
            << QByteArray("E\r\nT\r\n1\r\n")
            << "El archivo se corta en su línea 3, dentro de las 5 líneas con que empieza todo "
               "documento recuperado.";
        QTest::newRow("binario") << QByteArray("E\r\nT\r\n1\r\nP\r\nu\0x\r\n\r\n", 19)
                                 << "El archivo tiene bytes nulos, que ningún documento recuperado "
                                    "tiene.";
        QTest::newRow("vacio") << QByteArray() << "El archivo está vacío.";
        QTest::newRow("UTF-16") << QByteArray("\xFF\xFE"
                                              "E\0\r\0\n\0T\0\r\0\n\0",
                                              14)
                                << "El archivo está escrito en UTF-16, y un documento recuperado "
                                   "se escribe en Windows-1252 o en UTF-8.";
        QTest::newRow("solo CR") << QByteArray("E\rT\r1\rP\ru\r[DOC]\xB6"
                                               "E\r\r")
                                 << "Las líneas del archivo terminan solo en CR, y las de un "
                                    "documento recuperado terminan en CR LF.";
    }
    void archivosMalos()
    {
        QFETCH(QByteArray, contenido);
        QFETCH(QString, motivo);
        QFile f(m_carpeta + "m.zuvkxdr");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        ContenidoRecuperacion c;
        QString error;
        QVERIFY(!ArchivoRecuperacion::leerArchivo(m_carpeta + "m.zuvkxdr", &c, &error));
        QCOMPARE(error, motivo);
        data::CabeceraRecuperacion cabecera;
        QVERIFY(!data::Recuperacion::leerCabecera(m_carpeta + "m.zuvkxdr", cabecera));
        // The listing names it, lists it under its file name (in a patient's
        // listing not at all) and goes on.
        QVERIFY(QFile::copy(m_carpeta + "m.zuvkxdr", m_carpeta + "a.zuvkxdr"));
        QVERIFY(data::Texto::escribirLineas(m_carpeta + "z.zuvkxdr", {"E", "T", "1", "P", "u", ""},
                                            data::Texto::Respaldo::Utf8)
                    .ok);
        const ListadoPendientes l = listarPendientes(m_carpeta, false, "u", QString());
        QCOMPARE(l.filas.size(), 3);
        QCOMPARE(l.ilegibles.size(), 2);
        QVERIFY(l.ilegibles[0].startsWith("a.zuvkxdr: "));
        for (int i : {0, 1}) {
            const FilaPendiente &f = l.filas.at(i);
            QCOMPARE(f.archivo, QString(i == 0 ? "a.zuvkxdr" : "m.zuvkxdr"));
            QCOMPARE(f.paciente, f.archivo);
            QCOMPARE(f.titulo, QString(kDocumentoIlegible));
            QVERIFY(!f.ilegible.isEmpty());
        }
        QCOMPARE(l.filas[2].archivo, QString("z.zuvkxdr"));
        QCOMPARE(l.filas[2].paciente, QString("P"));
        QVERIFY(l.filas[2].ilegible.isEmpty());
        const ListadoPendientes uno = listarPendientes(m_carpeta, false, "u", "1");
        QCOMPARE(uno.filas.size(), 1);
        QCOMPARE(uno.filas[0].archivo, QString("z.zuvkxdr"));
        QCOMPARE(uno.ilegibles.size(), 2);
    }

    // One window, one text file: the pending copy takes the place of the
    // automatic one, and the automatic saves after it write the pending file.
    void temporalSobreAutomatico()
    {
        EscritorRecuperacion e(m_carpeta, "b");
        ImagenesEscritas escritas;
        QString error;
        const QVector<ImagenEntrada> dos{{"uno", 1}, {"dos", 2}};
        QVERIFY(e.guardar(ejemplo(), dos, false, convertidor(), &escritas, &error));
        QCOMPARE(m_conversiones, 2);
        QCOMPARE(nombres(),
                 (QStringList{"b-IMGS-01.zuvkxdrimg", "b-IMGS-02.zuvkxdrimg", "b.zuvkxdrauto"}));
        // Unchanged pictures whose files are there are not written again.
        QVERIFY(e.guardar(ejemplo(), dos, true, convertidor(), &escritas, &error));
        QCOMPARE(m_conversiones, 2);
        QCOMPARE(nombres(),
                 (QStringList{"b-IMGS-01.zuvkxdrimg", "b-IMGS-02.zuvkxdrimg", "b.zuvkxdr"}));
        QVERIFY(
            e.guardar(ejemplo(), {{"uno", 1}, {"dos", 3}}, true, convertidor(), &escritas, &error));
        QCOMPARE(m_conversiones, 3);
        QCOMPARE(data::Recuperacion::pendientesDe(m_carpeta, "usuario1"), QStringList{"1234"});
        // One picture less, in an automatic save: it writes the pending file,
        // and the picture's file goes once no text names it.
        ContenidoRecuperacion luego = ejemplo();
        luego.documentos[0].campos[0].valor = "Dolor de cabeza y luego";
        QVERIFY(e.guardar(luego, {{"uno", 1}}, false, convertidor(), &escritas, &error));
        QCOMPARE(nombres(), (QStringList{"b-IMGS-01.zuvkxdrimg", "b.zuvkxdr"}));
        QVERIFY(data::Texto::decodificar(bytes("b.zuvkxdr")).contains("Dolor de cabeza y luego"));
        QCOMPARE(data::Recuperacion::pendientesDe(m_carpeta, "usuario1"), QStringList{"1234"});
        // A pending file left beside an automatic one (a save killed before
        // it took the automatic one's place) is the one the next save writes;
        // the automatic one goes then.
        QVERIFY(QFile::copy(m_carpeta + "b.zuvkxdr", m_carpeta + "b.zuvkxdrauto"));
        QVERIFY(e.guardar(ejemplo(), {{"uno", 1}}, false, convertidor(), &escritas, &error));
        QCOMPARE(nombres(), (QStringList{"b-IMGS-01.zuvkxdrimg", "b.zuvkxdr"}));
    }

    void imagenFallidaDejaHueco()
    {
        m_fallan = {2};
        EscritorRecuperacion e(m_carpeta, "b");
        ImagenesEscritas escritas;
        QString error;
        QVERIFY(e.guardar(ejemplo(), {{"uno", 1}, {"dos", 2}, {"tres", 3}}, true, convertidor(),
                          &escritas, &error));
        QCOMPARE(e.imagenesFallidas(), QList<int>{2});
        ContenidoRecuperacion c;
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + "b.zuvkxdr", &c, &error));
        QCOMPARE(c.imagenes.size(), 2);
        QCOMPARE(c.imagenes[1].parte, QString("b-IMGS-03"));
        QCOMPARE(c.imagenes[1].nombre, QString("tres"));
    }

    // A text of the base that cannot be read may name any picture: none
    // goes. Here the pending copy names pictures 1 and 2, the automatic one
    // after it picture 1 only.
    void textoIlegibleGuardaLasImagenes_data()
    {
        QTest::addColumn<QString>("ilegible");
        QTest::addColumn<QByteArray>("contenido");
        QTest::addColumn<QString>("quitada");
        QTest::newRow("copia pendiente vacía") << "b.zuvkxdr" << QByteArray() << QString();
        QTest::newRow("copia pendiente cortada en la cabecera")
            << "b.zuvkxdr" << QByteArray("EVOLUCION\r\nEvol") << QString();
        QTest::newRow("copia automática vacía, sola")
            << "b.zuvkxdrauto" << QByteArray() << "b.zuvkxdr";
    }
    void textoIlegibleGuardaLasImagenes()
    {
        QFETCH(QString, ilegible);
        QFETCH(QByteArray, contenido);
        QFETCH(QString, quitada);
        EscritorRecuperacion e(m_carpeta, "b");
        ImagenesEscritas escritas;
        QString error;
        QVERIFY(
            e.guardar(ejemplo(), {{"uno", 1}, {"dos", 2}}, true, convertidor(), &escritas, &error));
        QVERIFY(guardarJunto(e, "b", ejemplo(), {{"uno", 1}}, false, &escritas, &error));
        QCOMPARE(nombres().size(), 4);
        if (!quitada.isEmpty())
            QVERIFY(QFile::remove(m_carpeta + quitada));
        QFile f(m_carpeta + ilegible);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(contenido), contenido.size());
        f.close();
        const QStringList antes = nombres();
        EscritorRecuperacion::limpiarImagenes(m_carpeta, "b");
        QCOMPARE(nombres(), antes);
        QVERIFY(antes.contains("b-IMGS-02.zuvkxdrimg"));
    }

    // An automatic save that fails keeps the pictures of the copy before
    // it: one whose picture cannot be written writes no text either (a
    // temporary one leaves the picture out, see imagenFallidaDejaHueco); one
    // whose text does not read back as written (here cut right after its
    // rename) removes nothing.
    // A save whose changed picture is written and whose text then cannot be
    // (a disk with room for the picture only, or a text past the size a copy
    // may have) leaves the last copy whole: its text byte for byte, and the
    // picture it names the one it had, not the new one.
    void textoFallidoTrasLaImagen_data()
    {
        QTest::addColumn<bool>("temporal");
        QTest::addColumn<qsizetype>("largo"); // of the new copy's value
        QTest::addColumn<QString>("motivo");
        const QString lleno = QString::fromLocal8Bit(std::strerror(EFBIG));
        QTest::newRow("automática, disco lleno") << false << qsizetype(40000) << lleno;
        QTest::newRow("pendiente, disco lleno") << true << qsizetype(40000) << lleno;
        QTest::newRow("automática, demasiado grande")
            << false << qsizetype(ArchivoRecuperacion::kTamanoMaximo) << "demasiado grande";
    }
    void textoFallidoTrasLaImagen()
    {
        QFETCH(bool, temporal);
        QFETCH(qsizetype, largo);
        QFETCH(QString, motivo);
        const auto pintar = [](const QColor &color) {
            return EscritorRecuperacion::Convertidor(
                [color](int, const QString &temporal, const QString &final) {
                    QImage imagen(40, 30, QImage::Format_RGB32);
                    imagen.fill(color);
                    return imagen.save(temporal, "PNG") &&
                           QImage(temporal).save(final, "JPEG", 100) && QFile::remove(temporal);
                });
        };
        EscritorRecuperacion e(m_carpeta, "b");
        ImagenesEscritas escritas;
        QString error;
        QVERIFY(
            e.guardar(ejemplo(), {{"uno", 1}}, temporal, pintar(Qt::darkGreen), &escritas, &error));
        const QString nombre = temporal ? "b.zuvkxdr" : "b.zuvkxdrauto";
        const QByteArray texto = bytes(nombre);
        const QByteArray uno = bytes("b-IMGS-01.zuvkxdrimg");
        QVERIFY(!uno.isEmpty());
        const QStringList antes = nombres();

        ContenidoRecuperacion otro = ejemplo();
        otro.documentos[0].campos[0].valor = QString(largo, QChar('x'));
        bool ok = false;
        {
            // Room for the picture's files, not for the text.
            DiscoLleno lleno(largo < ArchivoRecuperacion::kTamanoMaximo ? 8192 : RLIM_INFINITY);
            QVERIFY(lleno.activo());
            ok = e.guardar(otro, {{"uno", 2}}, temporal, pintar(Qt::darkRed), &escritas, &error);
        }
        QVERIFY(!ok);
        QVERIFY2(error.contains(motivo), qPrintable(error));
        QCOMPARE(bytes(nombre), texto);
        QCOMPARE(bytes("b-IMGS-01.zuvkxdrimg"), uno);
        QCOMPARE(nombres(), antes);
        ContenidoRecuperacion c;
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + nombre, &c, &error));
        QCOMPARE(c.imagenes.size(), 1);
        QVERIFY(QImage(m_carpeta + c.imagenes[0].parte + ".zuvkxdrimg").pixelColor(20, 15).green() >
                90);
        // Room again: the next save writes the new picture and its text.
        QVERIFY2(
            e.guardar(ejemplo(), {{"uno", 2}}, temporal, pintar(Qt::darkRed), &escritas, &error),
            qPrintable(error));
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + nombre, &c, &error));
        QCOMPARE(c.imagenes.size(), 1);
        QVERIFY(QImage(m_carpeta + c.imagenes[0].parte + ".zuvkxdrimg").pixelColor(20, 15).red() >
                90);
        // The old picture went once the new text named the new one.
        QCOMPARE(nombres().filter("-IMGS-"), QStringList{c.imagenes[0].parte + ".zuvkxdrimg"});
    }

    void copiaFallidaGuardaLasImagenes_data()
    {
        QTest::addColumn<bool>("imagenFalla");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("imagen que no se escribe") << true << "imagen 2";
        QTest::newRow("texto que no se lee entero") << false << "b.zuvkxdrauto";
    }
    void copiaFallidaGuardaLasImagenes()
    {
        QFETCH(bool, imagenFalla);
        QFETCH(QString, motivo);
        EscritorRecuperacion e(m_carpeta, "b");
        ImagenesEscritas escritas;
        QString error;
        QVERIFY(e.guardar(ejemplo(), {{"uno", 1}, {"dos", 2}}, false, convertidor(), &escritas,
                          &error));
        const QByteArray texto = bytes("b.zuvkxdrauto");
        const QByteArray dos = bytes("b-IMGS-02.zuvkxdrimg");
        QVERIFY(!dos.isEmpty());
        QVector<ImagenEntrada> imagenes{{"uno", 1}};
        if (imagenFalla) {
            m_fallan = {2};
            imagenes.append({"dos", 3});
        } else {
            e.alPunto([this](const QString &punto) {
                if (punto == "leer")
                    QFile::resize(m_carpeta + "b.zuvkxdrauto", 0);
            });
        }
        ContenidoRecuperacion otro = ejemplo();
        otro.documentos[0].campos[0].valor = "Otro motivo";
        QVERIFY(!e.guardar(otro, imagenes, false, convertidor(), &escritas, &error));
        QVERIFY2(error.contains(motivo), qPrintable(error));
        QCOMPARE(bytes("b-IMGS-02.zuvkxdrimg"), dos);
        if (imagenFalla) {
            QCOMPARE(e.imagenesFallidas(), QList<int>{2});
            QCOMPARE(bytes("b.zuvkxdrauto"), texto);
        }
    }

    void eliminarPorPrefijoLiteral()
    {
        const QStringList todos{"20240315-1-EVOL.zuvkxdr",
                                "20240315-1-EVOL.zuvkxdrauto",
                                "20240315-1-EVOL-IMGS-01.zuvkxdrimg",
                                "20240315-1-EVOLUCION.zuvkxdr",
                                "20240315-1-EVOLUCION-IMGS-01.zuvkxdrimg",
                                "20240315-1-EVOL[1].zuvkxdr"};
        for (const QString &n : todos) {
            QFile f(m_carpeta + n);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        EscritorRecuperacion::eliminar(m_carpeta, "20240315-1-EVOL");
        QStringList quedan = nombres();
        quedan.sort();
        QStringList esperados{"20240315-1-EVOL[1].zuvkxdr",
                              "20240315-1-EVOLUCION-IMGS-01.zuvkxdrimg",
                              "20240315-1-EVOLUCION.zuvkxdr"};
        esperados.sort();
        QCOMPARE(quedan, esperados);
    }

    // A text file that cannot be written (here its name is taken by a
    // folder, which stops any user) leaves the copy there was.
    void fallaDejaLoAnterior()
    {
        EscritorRecuperacion e(m_carpeta, "b");
        ImagenesEscritas escritas;
        QString error;
        QVERIFY(e.guardar(ejemplo(), {{"uno", 1}}, false, convertidor(), &escritas, &error));
        const QByteArray antes = bytes("b.zuvkxdrauto");
        QVERIFY(QDir(m_carpeta).mkdir("b.zuvkxdr"));
        ContenidoRecuperacion otro = ejemplo();
        otro.documentos[0].campos[0].valor = "otro";
        QVERIFY(!e.guardar(otro, {{"uno", 1}}, true, convertidor(), &escritas, &error));
        QVERIFY(error.contains("b.zuvkxdr"));
        QCOMPARE(bytes("b.zuvkxdrauto"), antes);
        QVERIFY(QFile::exists(m_carpeta + "b-IMGS-01.zuvkxdrimg"));
    }

    void basesDistintas()
    {
        QString error;
        QSet<QString> ocupadas;
        const QString a = EscritorRecuperacion::nuevaBase(m_carpeta, QDate(2024, 3, 15), "1234",
                                                          "EVOLUCION", ocupadas, &error);
        QVERIFY(QRegularExpression("^20240315-1234-EVOLUCION-[0-9a-f]{8}$").match(a).hasMatch());
        ocupadas.insert(a);
        const QString b = EscritorRecuperacion::nuevaBase(m_carpeta, QDate(2024, 3, 15), "1234",
                                                          "EVOLUCION", ocupadas, &error);
        QVERIFY(!b.isEmpty() && b != a);
        for (const QString &vacio : {QString(), QString("")}) {
            QVERIFY(EscritorRecuperacion::nuevaBase(m_carpeta, QDate(2024, 3, 15), vacio,
                                                    "EVOLUCION", {}, &error)
                        .isEmpty());
            QVERIFY(!error.isEmpty());
        }
    }

    // Every history number the patient form takes gets its copies, inside
    // the folder, and its number comes back from line 3 as typed.
    void historiasDeTodaClase_data()
    {
        QTest::addColumn<QString>("noHistoria");
        QTest::addColumn<QString>("parte"); // what the base carries
        QTest::newRow("corchetes") << "H[1]"
                                   << "H%5B1%5D";
        QTest::newRow("barra") << "A/B"
                               << "A%2FB";
        QTest::newRow("dos puntos") << ".."
                                    << "%2E%2E";
        QTest::newRow("enie y blanco") << "Ñandú 7"
                                       << "Ñandú 7";
        QTest::newRow("quince") << "123456789012345"
                                << "123456789012345";
        QTest::newRow("comodines") << "*?<>|\\:\""
                                   << "%2A%3F%3C%3E%7C%5C%3A%22";
        QTest::newRow("blanco y punto") << " ."
                                        << " %2E";
        QTest::newRow("punto y blanco") << ". "
                                        << "%2E ";
        QTest::newRow("no separable y punto")
            << QString(QChar(0xA0)) + "." << QString(QChar(0xA0)) + "%2E";
        QTest::newRow("mitad de un par") << "7" + QString(QChar(0xD800)) << "7%uD800";
    }
    void historiasDeTodaClase()
    {
        QFETCH(QString, noHistoria);
        QFETCH(QString, parte);
        QString error;
        const QString base = EscritorRecuperacion::nuevaBase(m_carpeta, QDate(2024, 3, 15),
                                                             noHistoria, "EVOLUCION", {}, &error);
        QVERIFY2(base.startsWith("20240315-" + parte + "-EVOLUCION-"), qPrintable(base));
        ContenidoRecuperacion c = ejemplo();
        c.cabecera.noHistoria = noHistoria;
        c.cabecera.autor = "u";
        EscritorRecuperacion e(m_carpeta, base);
        ImagenesEscritas escritas;
        QVERIFY2(e.guardar(c, {{"uno", 1}}, true, convertidor(), &escritas, &error),
                 qPrintable(error));
        QCOMPARE(nombres(), (QStringList{base + "-IMGS-01.zuvkxdrimg", base + ".zuvkxdr"}));
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Recuperacion"});
        // Half a surrogate pair cannot be written in the text either: the
        // header holds what the encoder put in its place.
        const QString enArchivo = QString::fromUtf8(noHistoria.toUtf8());
        const ListadoPendientes l = listarPendientes(m_carpeta, false, "u", enArchivo);
        QCOMPARE(l.filas.size(), 1);
        QCOMPARE(l.filas[0].noHistoria, enArchivo);
        QCOMPARE(data::Recuperacion::pendientesDe(m_carpeta, "u"), QStringList{enArchivo});
        ContenidoRecuperacion leido;
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + base + ".zuvkxdr", &leido, &error));
        QCOMPARE(leido.imagenes.size(), 1);
        EscritorRecuperacion::eliminar(m_carpeta, base);
        QCOMPARE(nombres(), QStringList());
    }

    // A file larger than any copy the writer makes, or with more document
    // records than an entry holds, is refused before it is worked through.
    void archivoDesmedido()
    {
        const QString s = QChar(0xB6);
        QStringList lineas{"E", "T", "1", "P", "u"};
        for (int d = 0; d < ArchivoRecuperacion::kDocumentosMaximo; ++d)
            lineas << "[DOC]" + s + "E"
                   << "A" + s + QString::number(d) + s;
        lineas << QString();
        QVERIFY(data::Texto::escribirLineas(m_carpeta + "d.zuvkxdr", lineas,
                                            data::Texto::Respaldo::Utf8)
                    .ok);
        ContenidoRecuperacion c;
        QString error;
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + "d.zuvkxdr", &c, &error));
        QCOMPARE(c.documentos.size(), ArchivoRecuperacion::kDocumentosMaximo);
        lineas.insert(lineas.size() - 1, "[DOC]" + s + "E");
        QVERIFY(data::Texto::escribirLineas(m_carpeta + "d.zuvkxdr", lineas,
                                            data::Texto::Respaldo::Utf8)
                    .ok);
        QVERIFY(!ArchivoRecuperacion::leerArchivo(m_carpeta + "d.zuvkxdr", &c, &error));
        QVERIFY(error.contains("255"));
        QVERIFY(c.documentos.isEmpty());

        // One byte too many, the rest of it nothing but line breaks: a file
        // the reader would take up but for its size.
        const QByteArray cabecera = "E\r\nT\r\n1\r\nP\r\nu\r\n";
        const qint64 tamano = ArchivoRecuperacion::kTamanoMaximo + 1;
        {
            QByteArray relleno =
                cabecera + QByteArray("\r\n").repeated((tamano - cabecera.size()) / 2);
            relleno.append(tamano - relleno.size(), '\n');
            QFile f(m_carpeta + "g.zuvkxdr");
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(relleno), tamano);
        }
        error.clear();
        QVERIFY(!ArchivoRecuperacion::leerArchivo(m_carpeta + "g.zuvkxdr", &c, &error));
        QCOMPARE(error, QString("El archivo %1 es demasiado grande (%2): un archivo de este tipo "
                                "tiene a lo sumo %3.")
                            .arg(m_carpeta + "g.zuvkxdr", data::Lectura::textoTamano(tamano),
                                 data::Lectura::textoTamano(ArchivoRecuperacion::kTamanoMaximo)));

        // Nor does the writer make one.
        ContenidoRecuperacion grande = ejemplo();
        grande.documentos[0].campos[0].valor = QString(ArchivoRecuperacion::kTamanoMaximo, 'x');
        EscritorRecuperacion e(m_carpeta, "g2");
        ImagenesEscritas escritas;
        QVERIFY(!e.guardar(grande, {}, false, convertidor(), &escritas, &error));
        QVERIFY(error.contains("demasiado grande"));
        QVERIFY(!QFile::exists(m_carpeta + "g2.zuvkxdrauto"));
    }

    // A page writes one line per field, and a structure holds at most 254
    // fields: a record of more lines, distinct or one field over and over,
    // is refused as soon as its lines pass that, in any record; the writer
    // makes no such copy either.
    void lineasPorRegistro_data()
    {
        const int maximo = ArchivoRecuperacion::kLineasRegistroMaximo;
        QTest::addColumn<int>("distintos"); // lines of distinct names
        QTest::addColumn<int>("repetidas"); // then lines of one name
        QTest::addColumn<int>("registro");  // the record holding them (1 or 2)
        QTest::addColumn<bool>("leido");
        QTest::newRow("254 nombres") << maximo << 0 << 1 << true;
        QTest::newRow("255 nombres") << maximo + 1 << 0 << 1 << false;
        QTest::newRow("254 líneas de un campo") << 0 << maximo << 1 << true;
        QTest::newRow("255 líneas de un campo") << 0 << maximo + 1 << 1 << false;
        QTest::newRow("mezcla de más") << 200 << 55 << 1 << false;
        QTest::newRow("en el segundo registro") << maximo + 1 << 0 << 2 << false;
        QTest::newRow("cien mil nombres") << 100000 << 0 << 1 << false;
    }
    void lineasPorRegistro()
    {
        QFETCH(int, distintos);
        QFETCH(int, repetidas);
        QFETCH(int, registro);
        QFETCH(bool, leido);
        QByteArray cuerpo = "E\r\nT\r\n1\r\nP\r\nu\r\n";
        if (registro == 2)
            cuerpo += "[DOC]\xB6"
                      "E\r\nA\xB6uno\xB6\r\n";
        cuerpo += "[DOC]\xB6"
                  "E\r\n";
        for (int i = 0; i < distintos; ++i)
            cuerpo += "c" + QByteArray::number(i) + "\xB6v\xB6\r\n";
        cuerpo += QByteArray("nota\xB6x\xB6\r\n").repeated(repetidas);
        cuerpo += "[PRE]\xB6R\xB6texto\xB6\r\n\r\n";
        QFile f(m_carpeta + "r.zuvkxdr");
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(cuerpo), cuerpo.size());
        f.close();
        ContenidoRecuperacion c;
        QString error;
        QCOMPARE(ArchivoRecuperacion::leerArchivo(m_carpeta + "r.zuvkxdr", &c, &error), leido);
        if (leido) {
            QCOMPARE(c.documentos.size(), registro);
            QCOMPARE(c.documentos.last().campos.size(), distintos + (repetidas > 0 ? 1 : 0));
            QCOMPARE(c.prescripciones.size(), 1);
            return;
        }
        QCOMPARE(error, QString("El documento %1 del archivo tiene más de 254 líneas de campos, y "
                                "un documento tiene a lo sumo 254 campos.")
                            .arg(registro));
        QVERIFY(c.documentos.isEmpty());
    }

    void escritorSinRegistrosDeMas()
    {
        EscritorRecuperacion e(m_carpeta, "w");
        ImagenesEscritas escritas;
        QString error;
        QVERIFY2(e.guardar(ejemplo(), {}, false, convertidor(), &escritas, &error),
                 qPrintable(error));
        const QByteArray antes = bytes("w.zuvkxdrauto");
        ContenidoRecuperacion ancho = ejemplo();
        while (ancho.documentos[0].campos.size() <= ArchivoRecuperacion::kLineasRegistroMaximo)
            ancho.documentos[0].campos.append(
                {QString("c%1").arg(ancho.documentos[0].campos.size()), "v"});
        QVERIFY(!e.guardar(ancho, {}, false, convertidor(), &escritas, &error));
        QVERIFY2(error.contains("más de 254 líneas de campos"), qPrintable(error));
        QCOMPARE(bytes("w.zuvkxdrauto"), antes);
        ancho.documentos[0].campos.removeLast();
        QVERIFY2(e.guardar(ancho, {}, false, convertidor(), &escritas, &error), qPrintable(error));
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + "w.zuvkxdrauto", &ancho, &error));
        QCOMPARE(ancho.documentos[0].campos.size(), ArchivoRecuperacion::kLineasRegistroMaximo);
    }

    // The writer numbers its pictures upwards, each once, with two digits at
    // least: a line naming a picture again, or naming it another way, is no
    // line of the writer and is left out, however many there are.
    void imagenesRepetidas()
    {
        const QString s = QChar(0xB6);
        QStringList lineas{"E", "T", "1", "P", "u"};
        const auto imagen = [&](const QString &nn) {
            lineas << "[IMG]" + s + "Foto" + s + "base-IMGS-" + nn + s;
        };
        for (int i = 0; i < 1000; ++i)
            imagen("01");
        for (const char *nn : {"1", "001", "03", "02", "03", "0", "100", "99", "x"})
            imagen(nn);
        lineas << QString();
        ContenidoRecuperacion c;
        QString error;
        QStringList rechazadas;
        QVERIFY(ArchivoRecuperacion::leer(lineas, "base", &c, &error, &rechazadas));
        QStringList partes;
        for (const ImagenRecuperacion &i : std::as_const(c.imagenes))
            partes << i.parte;
        QCOMPARE(partes, (QStringList{"base-IMGS-01", "base-IMGS-03", "base-IMGS-100"}));
        QCOMPARE(rechazadas.size(), 999 + 7);
    }

    // Every "{ENTER}" becomes a line of a long-text box: a copy holds at most
    // kSaltosMaximo of them, so the writer makes none with more and the
    // reader refuses one with more before decoding it.
    void saltosDeMas()
    {
        const QString s = QChar(0xB6);
        const auto archivo = [&](const QString &nombre, int saltos) {
            QFile f(m_carpeta + nombre);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("E\r\nT\r\n1\r\nP\r\nu\r\n[DOC]\xB6"
                    "E\r\nNota\xB6" +
                    QByteArray("{ENTER}").repeated(saltos) + "\xB6\r\n\r\n");
        };
        archivo("justo.zuvkxdr", ArchivoRecuperacion::kSaltosMaximo);
        archivo("demas.zuvkxdr", ArchivoRecuperacion::kSaltosMaximo + 1);
        ContenidoRecuperacion c;
        QString error;
        QVERIFY2(ArchivoRecuperacion::leerArchivo(m_carpeta + "justo.zuvkxdr", &c, &error),
                 qPrintable(error));
        // Its one value is longer than any field holds: it is measured, not kept.
        QCOMPARE(c.documentos.value(0).campos.value(0).largoDeMas,
                 7 * ArchivoRecuperacion::kSaltosMaximo);
        QVERIFY(c.documentos.value(0).campos.value(0).valor.isEmpty());
        QVERIFY(!ArchivoRecuperacion::leerArchivo(m_carpeta + "demas.zuvkxdr", &c, &error));
        QVERIFY2(error.contains("saltos de línea") &&
                     error.contains(QString::number(ArchivoRecuperacion::kSaltosMaximo + 1)),
                 qPrintable(error));
        QVERIFY(c.documentos.isEmpty());
        // Spread over a note and a prescription they count together.
        QStringList lineas{"E", "T", "1", "P", "u"};
        lineas << "[DOC]" + s + "E"
               << "Nota" + s + QString("{ENTER}").repeated(10) + s;
        lineas << "[PRE]" + s + "R" + s +
                      QString("{ENTER}").repeated(ArchivoRecuperacion::kSaltosMaximo - 9) + s
               << QString();
        QVERIFY(!ArchivoRecuperacion::leer(lineas, "base", &c, &error));
        QVERIFY(error.contains("saltos de línea"));

        // The writer refuses such a copy and leaves the last one whole.
        EscritorRecuperacion e(m_carpeta, "w");
        ImagenesEscritas escritas;
        QVERIFY2(e.guardar(ejemplo(), {}, false, convertidor(), &escritas, &error),
                 qPrintable(error));
        const QByteArray antes = bytes("w.zuvkxdrauto");
        ContenidoRecuperacion largo = ejemplo();
        largo.documentos[0].campos[1].valor =
            QString("x\r\n").repeated(ArchivoRecuperacion::kSaltosMaximo + 1);
        QVERIFY(!e.guardar(largo, {}, false, convertidor(), &escritas, &error));
        QVERIFY(error.contains("saltos de línea"));
        QCOMPARE(bytes("w.zuvkxdrauto"), antes);
    }

    // A link, a device or a pipe named like a copy is neither listed, nor
    // read, nor written through; reading one neither hangs nor runs away.
    void enlacesYTuberias()
    {
        const QByteArray copia = "E\r\nT\r\n1\r\nP\r\nu\r\n\r\n";
        const QString fuera = m_dir->path() + "/fuera.txt";
        QFile f(fuera);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(copia);
        f.close();
        QVERIFY(QFile::link(fuera, m_carpeta + "e.zuvkxdr"));
        QVERIFY(QFile::link(fuera, m_carpeta + "e.zuvkxdrauto"));
        QVERIFY(QFile::link("/dev/zero", m_carpeta + "z.zuvkxdr"));
        QCOMPARE(::mkfifo(QFile::encodeName(m_carpeta + "t.zuvkxdr").constData(), 0600), 0);
        QVERIFY(QDir(m_carpeta).mkdir("d.zuvkxdr"));
        QVERIFY(data::Texto::escribirLineas(m_carpeta + "v.zuvkxdr", {"E", "T", "1", "P", "u", ""},
                                            data::Texto::Respaldo::Utf8)
                    .ok);

        QStringList listados;
        for (const QFileInfo &i :
             data::Recuperacion::archivos(m_carpeta, data::Recuperacion::Clase::Pendiente))
            listados << i.fileName();
        QCOMPARE(listados, QStringList{"v.zuvkxdr"});
        QCOMPARE(listarPendientes(m_carpeta, false, "u", QString()).filas.size(), 1);

        const qint64 antes = bytesLeidos();
        for (const char *nombre : {"e.zuvkxdr", "z.zuvkxdr", "t.zuvkxdr", "d.zuvkxdr"}) {
            const QString ruta = m_carpeta + nombre;
            QVERIFY2(!data::Recuperacion::noComun(ruta).isEmpty(), nombre);
            data::CabeceraRecuperacion cabecera;
            QString error;
            QVERIFY2(!data::Recuperacion::leerCabecera(ruta, cabecera, &error), nombre);
            QVERIFY2(error.contains(ruta), qPrintable(error));
            ContenidoRecuperacion c;
            QVERIFY2(!ArchivoRecuperacion::leerArchivo(ruta, &c, &error), nombre);
            QVERIFY2(error.contains(ruta), qPrintable(error));
        }
        // Nothing was read from the device that never ends.
        QVERIFY(antes >= 0);
        QVERIFY2(bytesLeidos() - antes < 1024 * 1024,
                 qPrintable(QString::number(bytesLeidos() - antes)));
        QVERIFY(data::Recuperacion::noComun(m_carpeta + "v.zuvkxdr").isEmpty());
        QVERIFY(data::Recuperacion::noComun(m_carpeta + "nada.zuvkxdr").isEmpty());

        // The writer never writes through a link at its names: neither
        // text file, nor a picture or its working file. A link there is no
        // file of the writer's: it stays as it is.
        QVERIFY(QFile::link(fuera, m_carpeta + "e-IMGS-01.zuvkxdrimgtmp"));
        QVERIFY(QFile::link(fuera, m_carpeta + "e-IMGS-01.zuvkxdrimg"));
        EscritorRecuperacion e(m_carpeta, "e");
        ImagenesEscritas escritas;
        QString error;
        for (const bool temporal : {true, false}) {
            QVERIFY(
                !e.guardar(ejemplo(), {{"Foto", 1}}, temporal, convertidor(), &escritas, &error));
            QVERIFY2(error.contains("enlace"), qPrintable(error));
        }
        QCOMPARE(bytes("../fuera.txt"), copia);
        QVERIFY(QFileInfo(m_carpeta + "e.zuvkxdr").isSymLink());
        QVERIFY(QFileInfo(m_carpeta + "e.zuvkxdrauto").isSymLink());
        // The picture's new file went with the text that could not be written.
        QCOMPARE(nombres().filter("e-IMGS-"),
                 (QStringList{"e-IMGS-01.zuvkxdrimg", "e-IMGS-01.zuvkxdrimgtmp"}));
        QVERIFY(QFileInfo(m_carpeta + "e-IMGS-01.zuvkxdrimg").isSymLink());
        QVERIFY(QFileInfo(m_carpeta + "e-IMGS-01.zuvkxdrimgtmp").isSymLink());
    }

    // Only what an interrupted take-up leaves loses its older file (the file
    // taken beside the other copy of its base, held again in an automatic
    // copy of another base): not a copy whose pictures differ in a byte, nor
    // the two copies of one base, nor copies alike of two entries, nor
    // another account's.
    void copiasRepetidas()
    {
        const auto escribir = [&](const QString &base, bool temporal, const QString &valor,
                                  int segundos, const QString &autor = "u") {
            ContenidoRecuperacion c = ejemplo();
            c.cabecera.autor = autor;
            c.documentos[0].campos[0].valor = valor;
            EscritorRecuperacion e(m_carpeta, base);
            ImagenesEscritas escritas;
            QString error;
            QVERIFY2(guardarJunto(e, base, c, {{"Foto", 1}}, temporal, &escritas, &error),
                     qPrintable(error));
            QFile f(e.ruta(temporal));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos),
                                  QFileDevice::FileModificationTime));
        };
        // The file taken beside the other copy of its base, and the window's copy.
        escribir("vieja", true, "A", 300);
        escribir("vieja", false, "B", 250);
        escribir("nueva", false, "A", 10);
        // The same, but one byte of the window's picture differs.
        escribir("distinta", true, "C", 210);
        escribir("distinta", false, "D", 200);
        escribir("otra", false, "C", 20);
        QFile imagen(m_carpeta + "otra-IMGS-01.zuvkxdrimg");
        QVERIFY(imagen.open(QIODevice::ReadWrite));
        QVERIFY(imagen.seek(imagen.size() - 3));
        imagen.write("\x01");
        imagen.close();
        // Copies alike of entries without a pair.
        escribir("suelta", true, "E", 600);
        escribir("sola", true, "E", 1);
        escribir("sola2", false, "E", 2);
        // Another account's.
        escribir("ajena", true, "F", 500, "otro");
        escribir("ajena", false, "G", 400, "otro");
        escribir("ajena2", false, "F", 1, "otro");
        const QStringList antes = nombres();

        QCOMPARE(data::Recuperacion::quitarCopiasRepetidas(m_carpeta, "u"), 1);
        QStringList esperados = antes;
        esperados.removeOne("vieja.zuvkxdr");
        // The pictures of its base stay with the other copy.
        QCOMPARE(nombres(), esperados);
        QCOMPARE(data::Recuperacion::quitarCopiasRepetidas(m_carpeta, "u"), 0);
    }

    // The sweep over many copies of one entry, each row a folder: copies
    // written as "<base> <P|A> <value> <seconds ago> [author]" (P pending, A
    // automatic), and the text files the sweep removes. An older copy
    // goes only while its base has both its copies, and only for a strictly
    // newer automatic copy of another base that holds the same.
    void copiasRepetidasEnCadena_data()
    {
        QTest::addColumn<QStringList>("copias");
        QTest::addColumn<QStringList>("quitadas");
        QTest::newRow("tres bases iguales") << QStringList{"b0 P x 60", "b0 A x 59", "b1 P x 40",
                                                           "b1 A x 39", "b2 P x 20", "b2 A x 19"}
                                            << QStringList{"b0.zuvkxdrauto", "b1.zuvkxdrauto"};
        QTest::newRow("la más nueva pendiente")
            << QStringList{"b0 P x 60", "b0 A x 59", "b1 P x 10", "b1 A x 30"}
            << QStringList{"b0.zuvkxdrauto"};
        QTest::newRow("automáticas del mismo momento")
            << QStringList{"b0 P x 60", "b0 A x 30", "b1 P y 60", "b1 A x 30"}
            << QStringList{"b0.zuvkxdr"};
        QTest::newRow("valores distintos")
            << QStringList{"b0 P x 60", "b0 A y 59", "b1 P x 40", "b1 A z 39"} << QStringList{};
        QTest::newRow("la pendiente igual a otra base")
            << QStringList{"b0 P x 60", "b0 A y 59", "b1 A x 10"} << QStringList{"b0.zuvkxdr"};
        // The newer copy was read already, as one that could go itself (its
        // base has both copies, and a newer automatic one of another base
        // came before it): it still counts.
        QTest::newRow("la igual más nueva, leída antes como candidata")
            << QStringList{"c0 A z 5", "b1 P y 30", "b1 A x 10", "b0 P x 60", "b0 A w 50"}
            << QStringList{"b0.zuvkxdr"};
        QTest::newRow("dos entradas entrelazadas")
            << QStringList{"b0 P x 60", "b0 A x 59", "c0 P x 58 otro", "c0 A x 57 otro",
                           "b1 P x 40", "b1 A x 39", "c1 A x 38 otro"}
            << QStringList{"b0.zuvkxdrauto"};
    }
    void copiasRepetidasEnCadena()
    {
        QFETCH(QStringList, copias);
        QFETCH(QStringList, quitadas);
        const QDateTime ahora = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
        for (const QString &copia : std::as_const(copias)) {
            const QStringList p = copia.split(' ');
            ContenidoRecuperacion c = ejemplo();
            // Another author's copies are of another entry, and not swept for "u".
            c.cabecera.autor = p.value(4, "u");
            c.documentos[0].campos[0].valor = p.at(2);
            EscritorRecuperacion e(m_carpeta, p.at(0));
            ImagenesEscritas escritas;
            QString error;
            const bool temporal = p.at(1) == "P";
            QVERIFY2(guardarJunto(e, p.at(0), c, {{"Foto", 1}}, temporal, &escritas, &error),
                     qPrintable(error));
            QFile f(e.ruta(temporal));
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(
                f.setFileTime(ahora.addSecs(-p.at(3).toInt()), QFileDevice::FileModificationTime));
        }
        const QStringList antes = nombres();
        QCOMPARE(data::Recuperacion::quitarCopiasRepetidas(m_carpeta, "u"), quitadas.size());
        QStringList esperados = antes;
        for (const QString &q : std::as_const(quitadas))
            QVERIFY(esperados.removeOne(q));
        QCOMPARE(nombres(), esperados);
    }

    // What follows the first empty body line is never taken, however much.
    void nadaTrasLaLineaVacia()
    {
        const QString s = QChar(0xB6);
        QByteArray bytes = "E\r\nT\r\n1\r\nP\r\nu\r\n[DOC]\xB6"
                           "E\r\nA\xB6"
                           "1\xB6\r\n";
        bytes += QByteArray(2 * 1000 * 1000, '\n');
        bytes += "[PRE]\xB6R\xB6t\xB6\r\n\r\n";
        QFile f(m_carpeta + "n.zuvkxdr");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        ContenidoRecuperacion c;
        QString error;
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + "n.zuvkxdr", &c, &error));
        QCOMPARE(c.documentos.size(), 1);
        QCOMPARE(c.documentos[0].campos.size(), 1);
        QCOMPARE(c.prescripciones.size(), 0);
    }

    // Pictures a save left without its text file go once they are old
    // enough to belong to no save under way; the rest stay.
    void imagenesHuerfanas()
    {
        const QDateTime vieja = QDateTime::currentDateTime().addSecs(-3600);
        const auto crear = [this, &vieja](const QString &nombre, bool antigua) {
            QFile f(m_carpeta + nombre);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            f.write("x");
            f.flush(); // a later write would make it new again
            return !antigua || f.setFileTime(vieja, QFileDevice::FileModificationTime);
        };
        QVERIFY(crear("sola-IMGS-01.zuvkxdrimg", true));
        QVERIFY(crear("sola-IMGS-02.zuvkxdrimgtmp", true));
        QVERIFY(crear("sola-IMGS-03.zuvkxdrimgnuevo", true));
        QVERIFY(crear("auto-IMGS-01.zuvkxdrimg", true));
        QVERIFY(crear("auto.zuvkxdrauto", true));
        QVERIFY(crear("pend-IMGS-01.zuvkxdrimg", true));
        QVERIFY(crear("pend.zuvkxdr", true));
        QVERIFY(crear("reciente-IMGS-01.zuvkxdrimg", false));
        QVERIFY(crear("otro-IMGS-01.jpg", true));
        const int barridas = data::Recuperacion::barrerImagenesHuerfanas(
            m_carpeta,
            QDateTime::currentDateTime().addSecs(-data::Recuperacion::kEdadImagenHuerfana));
        QCOMPARE(barridas, 3);
        QCOMPARE(nombres(), (QStringList{"auto-IMGS-01.zuvkxdrimg", "auto.zuvkxdrauto",
                                         "otro-IMGS-01.jpg", "pend-IMGS-01.zuvkxdrimg",
                                         "pend.zuvkxdr", "reciente-IMGS-01.zuvkxdrimg"}));
    }

    // A copy's text file `nombre` of account "u" holding `valor`, naming the
    // pictures `partes`; each picture is written as the same JPEG (with `hora`
    // as its last write, when given).
    bool copiaEscrita(const QString &nombre, const QStringList &partes, const QString &valor = "A",
                      const QDateTime &hora = QDateTime())
    {
        ContenidoRecuperacion c = ejemplo();
        c.cabecera.autor = "u";
        c.documentos[0].campos[0].valor = valor;
        // Copies of one window's entry.
        c.identidad = copiarecuperacion::kIdentidad;
        for (const QString &parte : partes)
            c.imagenes.append({"Foto", parte});
        QFile texto(m_carpeta + nombre);
        if (!texto.open(QIODevice::WriteOnly) ||
            texto.write(data::Texto::a1252(ArchivoRecuperacion::lineas(c).join("\r\n") + "\r\n")) <
                0)
            return false;
        QImage imagen(40, 30, QImage::Format_RGB32);
        imagen.fill(Qt::darkCyan);
        for (const QString &parte : partes) {
            QFile f(m_carpeta + parte + data::Recuperacion::kImagen);
            if (!imagen.save(&f, "JPEG") ||
                (hora.isValid() && !f.setFileTime(hora, QFileDevice::FileModificationTime)))
                return false;
        }
        return true;
    }

    // One rule names a copy: a text file's extension in any letter case is a
    // copy of its base in every place that reads, writes or sweeps the folder,
    // as the listing and the take-up always took it; lower case as ever.
    void nombresDeCopia_data()
    {
        QTest::addColumn<QString>("lugar");
        QTest::addColumn<QString>("pendiente"); // the pending copy's extension
        QTest::addColumn<QString>("automatica");
        for (const char *lugar :
             {"barrido", "limpieza", "ocupadas", "eliminar", "temporal", "repetidas", "listado"}) {
            QTest::addRow("%s, minúsculas", lugar) << lugar << ".zuvkxdr"
                                                   << ".zuvkxdrauto";
            QTest::addRow("%s, mayúsculas", lugar) << lugar << ".ZUVKXDR"
                                                   << ".ZUVKXDRAUTO";
            QTest::addRow("%s, mezcladas", lugar) << lugar << ".Zuvkxdr"
                                                  << ".zuvKXDRauto";
        }
    }
    void nombresDeCopia()
    {
        QFETCH(QString, lugar);
        QFETCH(QString, pendiente);
        QFETCH(QString, automatica);
        namespace R = data::Recuperacion;
        const QDateTime vieja = QDateTime::currentDateTime().addSecs(-3600);
        const auto existe = [this](const QString &nombre) {
            return QFileInfo::exists(m_carpeta + nombre);
        };
        if (lugar == "barrido") {
            // The sign-in's sweep of pictures no copy names.
            QVERIFY(copiaEscrita("p" + pendiente, {"p-IMGS-01"}, "A", vieja));
            QVERIFY(copiaEscrita("a" + automatica, {"a-IMGS-01"}, "A", vieja));
            QVERIFY(copiaEscrita("sin.txt", {"sin-IMGS-01"}, "A", vieja));
            QCOMPARE(R::barrerImagenesHuerfanas(
                         m_carpeta, QDateTime::currentDateTime().addSecs(-R::kEdadImagenHuerfana)),
                     1);
            QVERIFY(existe("p-IMGS-01.zuvkxdrimg") && existe("a-IMGS-01.zuvkxdrimg"));
            QVERIFY(!existe("sin-IMGS-01.zuvkxdrimg"));
        } else if (lugar == "limpieza") {
            // After a copy, and when the pending window deletes a text file.
            QVERIFY(copiaEscrita("p" + pendiente, {"p-IMGS-01"}));
            QVERIFY(copiaEscrita("p-IMGS-02.txt", {"p-IMGS-02"}));
            QVERIFY(copiaEscrita("a" + automatica, {"a-IMGS-01"}));
            EscritorRecuperacion::limpiarImagenes(m_carpeta, "p");
            EscritorRecuperacion::limpiarImagenes(m_carpeta, "a");
            QVERIFY(existe("p-IMGS-01.zuvkxdrimg") && existe("a-IMGS-01.zuvkxdrimg"));
            QVERIFY(!existe("p-IMGS-02.zuvkxdrimg"));
        } else if (lugar == "ocupadas") {
            // A new picture never goes under a name a copy of its base names.
            QVERIFY(copiaEscrita("p" + pendiente, {"p-IMGS-07"}));
            QVERIFY(copiaEscrita("p" + automatica, {"p-IMGS-08"}));
            QVERIFY(QFile::remove(m_carpeta + "p-IMGS-07.zuvkxdrimg"));
            QVERIFY(QFile::remove(m_carpeta + "p-IMGS-08.zuvkxdrimg"));
            const QSet<QString> ocupadas = EscritorRecuperacion::partesOcupadas(m_carpeta, "p");
            QVERIFY(ocupadas.contains("p-IMGS-07") && ocupadas.contains("p-IMGS-08"));
        } else if (lugar == "eliminar") {
            // The deleter after a store takes every file of its base, no other.
            QVERIFY(copiaEscrita("p" + pendiente, {"p-IMGS-01"}));
            QVERIFY(copiaEscrita("p" + automatica, {"p-IMGS-02"}));
            QVERIFY(copiaEscrita("pp" + pendiente, {"pp-IMGS-01"}));
            EscritorRecuperacion::eliminar(m_carpeta, "p");
            const QStringList quedan = nombres();
            QCOMPARE(QSet<QString>(quedan.begin(), quedan.end()),
                     (QSet<QString>{"pp" + pendiente, "pp-IMGS-01.zuvkxdrimg"}));
        } else if (lugar == "temporal") {
            // A temporary save takes the place of the entry's automatic copy.
            QVERIFY(copiaEscrita("p" + automatica, {"p-IMGS-01"}));
            EscritorRecuperacion e(m_carpeta, "p");
            ImagenesEscritas escritas;
            QString error;
            QVERIFY2(e.guardar(ejemplo(), {}, true, convertidor(), &escritas, &error),
                     qPrintable(error));
            QCOMPARE(R::textosDe(m_carpeta, "p"), QStringList{"p.zuvkxdr"});
        } else if (lugar == "repetidas") {
            // A take-up stopped between its copy and the removal of the file it took.
            QVERIFY(copiaEscrita("v" + pendiente, {"v-IMGS-01"}, "A"));
            QVERIFY(copiaEscrita("v" + automatica, {"v-IMGS-01"}, "B"));
            QVERIFY(copiaEscrita("n.zuvkxdrauto", {"n-IMGS-01"}, "A"));
            const auto fechar = [this](const QString &nombre, int segundos) {
                QFile f(m_carpeta + nombre);
                return f.open(QIODevice::ReadWrite) &&
                       f.setFileTime(QDateTime::currentDateTime().addSecs(-segundos),
                                     QFileDevice::FileModificationTime);
            };
            QVERIFY(fechar("v" + pendiente, 300) && fechar("v" + automatica, 250) &&
                    fechar("n.zuvkxdrauto", 10));
            QCOMPARE(R::quitarCopiasRepetidas(m_carpeta, "u"), 1);
            QVERIFY(!existe("v" + pendiente));
            QVERIFY(existe("v" + automatica) && existe("v-IMGS-01.zuvkxdrimg"));
        } else if (lugar == "listado") {
            // The pending window lists a pending copy and an automatic one
            // of its name and entry as a row each, whatever their times.
            QVERIFY(copiaEscrita("p" + pendiente, {}));
            QVERIFY(copiaEscrita("p" + automatica, {}));
            QFile f(m_carpeta + "p" + pendiente);
            QVERIFY(f.open(QIODevice::ReadWrite) &&
                    f.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                  QFileDevice::FileModificationTime));
            QStringList listados;
            for (const FilaPendiente &f :
                 listarPendientesYAutomaticos(m_carpeta, "u", QString(), QString()).filas)
                listados << f.archivo;
            QCOMPARE(listados, (QStringList{"p" + pendiente, "p" + automatica}));
        }
    }

    // One program at a time holds the copies of a base. A running holder
    // keeps them, and the sweep leaves its lock; the lock of one that was
    // killed stays behind until it is taken over or swept.
    void bloqueoEntreProgramas()
    {
        namespace R = data::Recuperacion;
        const QString candado = m_carpeta + "b" + R::kBloqueo;
        qint64 otro = 0;
        {
            QProcess ayudante;
            detenerEn(ayudante, "bloquear:b", "1234");
            if (QTest::currentTestFailed())
                return;
            QVERIFY(!R::bloquear(m_carpeta, "b", &otro));
            QCOMPARE(otro, ayudante.processId());
            QCOMPARE(R::barrerBloqueos(m_carpeta), 0);
            ayudante.kill();
            QVERIFY(ayudante.waitForFinished());
        }
        QVERIFY(QFileInfo::exists(candado));
        QCOMPARE(R::barrerBloqueos(m_carpeta), 1);
        QVERIFY(!QFileInfo::exists(candado));
        {
            QProcess ayudante;
            detenerEn(ayudante, "bloquear:b", "1234");
            ayudante.kill();
            QVERIFY(ayudante.waitForFinished());
        }
        std::unique_ptr<R::Bloqueo> propio = R::bloquear(m_carpeta, "b", &otro);
        QVERIFY(propio && propio->tomado());
        QCOMPARE(otro, 0);
        QCOMPARE(R::barrerBloqueos(m_carpeta), 0);
        QProcess ayudante;
        ayudante.start(QCoreApplication::applicationDirPath() + "/ayudante_recuperacion",
                       {m_carpeta, "bloquear:b"});
        QVERIFY(ayudante.waitForFinished(20000));
        QCOMPARE(ayudante.exitCode(), 5);
        QCOMPARE(ayudante.readAllStandardOutput().trimmed(),
                 "OCUPADA " + QByteArray::number(QCoreApplication::applicationPid()));
        propio.reset();
        QVERIFY(!QFileInfo::exists(candado));
    }

    // A new entry's first save killed after its pictures: the sweep takes them.
    void muertePrimeraSinRestos()
    {
        matarEn("primera:imagen 2", "H[1]");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(nombres().size(), 2); // the two pictures, no text
        QCOMPARE(data::Recuperacion::barrerImagenesHuerfanas(
                     m_carpeta, QDateTime::currentDateTime().addSecs(1)),
                 2);
        QCOMPARE(nombres(), QStringList());
    }

    // A save killed as its text file takes its name leaves the writer's
    // temporary (".<name>" with the writer's mark). The next copy and the
    // next start remove what the writer left, so kills never pile them up;
    // never while a save is under way in the folder (another program stopped
    // at that very moment), and nothing that is not the writer's own
    // leftover: not a name that only looks like one.
    void restosDeMuertesAlRenombrar()
    {
        const QString base = copiarecuperacion::base("1234");
        const QString marca = QString::fromLatin1(data::kMarcaTemporal);
        const QRegularExpression temporal(
            "^" + QRegularExpression::escape("." + base + ".zuvkxdrauto" + marca) +
            "[A-Za-z0-9]{6}$");
        const auto temporales = [&] {
            return QDir(m_carpeta)
                .entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)
                .filter(temporal);
        };
        // Each kill comes after a copy of its own, which takes the last one's leftover.
        for (int i = 1; i <= 3; ++i) {
            matarEn("renombrar", "1234");
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(temporales().size(), 1);
        }
        // Copy A whole, its pictures with it: each save of the helper writes
        // them anew, under names of their own.
        const auto esCopiaA = [&] {
            ContenidoRecuperacion c;
            QString error;
            if (!ArchivoRecuperacion::leerArchivo(m_carpeta + base + ".zuvkxdrauto", &c, &error) ||
                c.documentos.value(0).campos.value(0).valor != "A" || c.imagenes.size() != 2)
                return false;
            for (const ImagenRecuperacion &i : std::as_const(c.imagenes))
                if (QImage(m_carpeta + i.parte + ".zuvkxdrimg").isNull())
                    return false;
            return true;
        };
        QVERIFY(esCopiaA());
        // What is no leftover of the writer's: another name, another ending,
        // a link and a folder named like one, a picture in its slot.
        const auto escribir = [this](const QString &nombre) {
            QFile f(m_carpeta + nombre);
            return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
        };
        const QStringList kTemporalesDeTrabajo = {".muerta-IMGS-01.zuvkxdrimgtmp" + marca +
                                                      "QwErTy",
                                                  ".muerta-IMGS-02.zuvkxdrimg" + marca + "ZxCvBn"};
        const QStringList quedan = {"notas.txt.AbCdEf",
                                    base + ".zuvkxdrauto.bak",
                                    "." + base + ".zuvkxdrauto" + marca + "Enlace",
                                    "otra-IMGS-01.zuvkxdrimg",
                                    "muerta-IMGS-01.zuvkxdrimgnuevo.AbCdEf",
                                    "muerta-IMGS-02.zuvkxdrimg.ZxCvBn",
                                    base + ".zuvkxdrauto.AbCdEf"};
        QTemporaryDir afuera;
        for (const QString &n : quedan)
            QVERIFY(n == quedan.at(2) || escribir(n));
        QFile destino(afuera.filePath("destino.txt"));
        QVERIFY(destino.open(QIODevice::WriteOnly) && destino.write("afuera") == 6);
        destino.close();
        QVERIFY(QFile::link(destino.fileName(), m_carpeta + quedan.at(2)));
        QVERIFY(QDir(m_carpeta).mkdir("." + base + ".zuvkxdr" + marca + "Carpet"));

        // Another program stopped as it renames: its save is under way, and
        // nothing goes, not even a working picture a dead save left.
        {
            QProcess vivo;
            detenerEn(vivo, "renombrar", "1234");
            if (QTest::currentTestFailed())
                return;
            QVERIFY(escribir("muerta-IMGS-01.zuvkxdrimgnuevo"));
            // The writer's temporaries of a dead save's working pictures.
            for (const QString &n : kTemporalesDeTrabajo)
                QVERIFY(escribir(n));
            QCOMPARE(temporales().size(), 1);
            QCOMPARE(data::Recuperacion::barrerTemporales(m_carpeta), 0);
            QCOMPARE(temporales().size(), 1);
            QVERIFY(QFile::exists(m_carpeta + "muerta-IMGS-01.zuvkxdrimgnuevo"));
            vivo.kill();
            QVERIFY(vivo.waitForFinished());
        }
        // The next start.
        QCOMPARE(data::Recuperacion::barrerTemporales(m_carpeta), 2 + kTemporalesDeTrabajo.size());
        QCOMPARE(temporales(), QStringList());
        QVERIFY(!QFile::exists(m_carpeta + "muerta-IMGS-01.zuvkxdrimgnuevo"));
        for (const QString &n : kTemporalesDeTrabajo)
            QVERIFY2(!QFile::exists(m_carpeta + n), qPrintable(n));
        QVERIFY(esCopiaA());
        for (const QString &n : quedan)
            QVERIFY2(QFileInfo(m_carpeta + n).exists(), qPrintable(n));
        QVERIFY(QFileInfo(m_carpeta + "." + base + ".zuvkxdr" + marca + "Carpet").isDir());
        QVERIFY(destino.exists());

        // The next copy, of any entry.
        matarEn("renombrar", "1234");
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(temporales().size(), 1);
        EscritorRecuperacion otra(m_carpeta, "20240316-77-EVOLUCION-00000001");
        ImagenesEscritas escritas;
        QString error;
        QVERIFY2(otra.guardar(ejemplo(), {}, false, convertidor(), &escritas, &error),
                 qPrintable(error));
        QCOMPARE(temporales(), QStringList());
        QVERIFY(esCopiaA());
    }

    // A process killed half-way through a save leaves the copy before it
    // whole: the automatic file byte for byte, its pictures readable; for
    // any history number the patient form takes. After a pending copy, the
    // automatic save that follows writes the pending file: still the entry's
    // one file and row, with its newest typing.
    void muerteAMitad_data()
    {
        QTest::addColumn<QString>("punto");
        QTest::addColumn<QString>("noHistoria");
        QTest::addColumn<bool>("quedaA");
        QTest::newRow("entre dos imagenes") << "imagen 1"
                                            << "1234" << true;
        QTest::newRow("tras la linea 3") << "linea 3"
                                         << "1234" << true;
        QTest::newRow("antes de confirmar") << "confirmar"
                                            << "1234" << true;
        QTest::newRow("primer guardado") << "primera:linea 3"
                                         << "1234" << false;
        QTest::newRow("corchetes, entre dos imagenes") << "imagen 1"
                                                       << "H[1]" << true;
        QTest::newRow("corchetes, antes de confirmar") << "confirmar"
                                                       << "H[1]" << true;
        QTest::newRow("corchetes, primer guardado") << "primera:linea 3"
                                                    << "H[1]" << false;
        QTest::newRow("pendiente, automatica a medias") << "pendiente:linea 3"
                                                        << "H[1]" << true;
        QTest::newRow("pendiente y automatica") << "pendiente:fin"
                                                << "H[1]" << true;
    }
    void muerteAMitad()
    {
        QFETCH(QString, punto);
        QFETCH(QString, noHistoria);
        QFETCH(bool, quedaA);
        const bool pendiente = punto.startsWith("pendiente:");
        const QString base = copiarecuperacion::base(noHistoria);
        // Copy A as it is when nothing stops it, written elsewhere.
        QTemporaryDir otra;
        EscritorRecuperacion referencia(otra.path() + "/", base);
        ImagenesEscritas escritas;
        QString error;
        QVERIFY(referencia.guardar(copiarecuperacion::contenido("A", noHistoria),
                                   copiarecuperacion::imagenes(1), pendiente,
                                   copiarecuperacion::convertidor(), &escritas, &error));
        const QString nombre = base + (pendiente ? ".zuvkxdr" : ".zuvkxdrauto");
        QFile a(otra.filePath(nombre));
        QVERIFY(a.open(QIODevice::ReadOnly));
        const QByteArray copiaA = a.readAll();

        matarEn(punto, noHistoria);
        if (QTest::currentTestFailed())
            return;
        // Every file stays in the folder.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{"Recuperacion"});

        const ListadoPendientes l = listarPendientes(m_carpeta, !pendiente, "usuario1", QString());
        if (!quedaA) {
            QVERIFY(!QFile::exists(m_carpeta + nombre));
            QCOMPARE(l.filas.size(), 0);
            return;
        }
        const bool conB = punto.endsWith(":fin");
        if (!conB)
            QCOMPARE(bytes(nombre), copiaA);
        QCOMPARE(data::Recuperacion::textosDe(m_carpeta, base), QStringList{nombre});
        QCOMPARE(l.filas.size(), 1);
        QCOMPARE(l.filas[0].archivo, nombre);
        QCOMPARE(l.filas[0].noHistoria, noHistoria);
        QCOMPARE(l.filas[0].motivo, QString());
        ContenidoRecuperacion c;
        QVERIFY(ArchivoRecuperacion::leerArchivo(m_carpeta + nombre, &c, &error));
        QCOMPARE(c.documentos[0].campos[0].valor, QString(conB ? "B" : "A"));
        QCOMPARE(c.imagenes.size(), 2);
        for (const ImagenRecuperacion &i : c.imagenes)
            QVERIFY(!QImage(m_carpeta + i.parte + ".zuvkxdrimg").isNull());
    }

    void ticks_data()
    {
        QTest::addColumn<bool>("opcion");
        QTest::addColumn<int>("intervalo");
        QTest::addColumn<int>("guardados");
        QTest::newRow("cada 2") << true << 2 << 150;
        QTest::newRow("cada 3") << true << 3 << 100;
        QTest::newRow("cada 0") << true << 0 << 300;
        QTest::newRow("sin opcion") << false << 1 << 0;
    }
    void ticks()
    {
        QFETCH(bool, opcion);
        QFETCH(int, intervalo);
        QFETCH(int, guardados);
        int n = 0;
        for (int minuto = 1; minuto <= 300; ++minuto)
            n += TiempoEditor::tocaGuardar(minuto, opcion, intervalo) ? 1 : 0;
        QCOMPARE(n, guardados);
    }

    void transcurrido()
    {
        QCOMPARE(TiempoEditor::transcurrido("0:00"), QString("0:01"));
        QCOMPARE(TiempoEditor::transcurrido("1:59"), QString("2:00"));
        QCOMPARE(TiempoEditor::transcurrido("23:59"), QString("0:00"));
    }
};

QTEST_MAIN(TstArchivoRecuperacion)
#include "tst_archivorecuperacion.moc"
