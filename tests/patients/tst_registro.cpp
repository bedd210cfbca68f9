/*
 * Checks how a patient's form values become stored column values, and how stored values become
 * text again. The early tests call the conversion functions directly with tables of input and
 * expected result; the later ones go through RepositorioPacientes to a test store and read the
 * rows back. The clinic created in initTestCase is shared by the tests that need a store, so rows
 * written by one test are still there for the next. The column tests link the two halves, as they
 * show which rule a column follows on insert and on update.
 */
#include "core/Regional.h"
#include "data/Bd.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "fixtures/ClinicaPrueba.h"
#include "patients/AdjuntosPaciente.h"
#include "patients/RegistroPaciente.h"
#include "patients/RepositorioPacientes.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using namespace patients;

// Lets a Regla travel in a QVariant, which QFETCH and addColumn need. The macro has to stand
// outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(patients::Regla)

namespace
{

// An invalid QVariant, whose isNull() is true. The rule rows use it to say that the column must be
// written as NULL, which is not the same as an empty text.
const QVariant kNulo;

// Builds the smallest record the store tests need, with the values still as typed. The indexes are
// the form's item numbers, so they must agree with the ones the column lists read. The header is
// only put in capitals, not trimmed: a first name with outer blanks leaves them in it, and the
// caller then has to set its own.
DatosPaciente datosDe(const QString &primerNombre, const QString &primerApellido,
                      const QString &noHistoria, const QString &noIdentificacion)
{
    DatosPaciente d;
    d.texto[1] = noHistoria;
    d.texto[2] = noIdentificacion;
    d.texto[3] = primerNombre;
    d.texto[5] = primerApellido;
    d.texto[7] = kFechaVacia;
    d.encabezado = primerNombre.toUpper() + " " + primerApellido.toUpper();
    d.lista[9] = "Urbana";
    return d;
}

} // namespace

// Qt Test runs a slot once per row of the slot with the same name plus _data, so the two must
// declare and fetch the same column names and types.
class TstRegistro : public QObject
{
    Q_OBJECT

    ClinicaPrueba *m_clinica = nullptr;

    // Reads a patient back by full name. A failed query and a search without matches both give an
    // empty record, so callers check isEmpty() before reading fields; with several matches the
    // first one is returned.
    QSqlRecord fila(const QString &nombre)
    {
        const data::ResultadoBd r =
            RepositorioPacientes(m_clinica->cadenaDatos()).buscar("Nombre", nombre);
        return r.ok && !r.vacio() ? r.filas.first() : QSqlRecord();
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = new ClinicaPrueba;
        QVERIFY(m_clinica->valida());
    }
    // Deleting is harmless even if the clinic was not created, as the pointer starts as null.
    void cleanupTestCase() { delete m_clinica; }

    void reglas_data()
    {
        QTest::addColumn<Regla>("regla");
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("insercion");
        QTest::addColumn<QVariant>("esperado");
        // The outer blanks go first, then every word gets a capital and the rest small letters: "
        // mARÍA josé " becomes "María José".
        QTest::newRow("P recorta y capitaliza")
            << Regla::P << "  mARÍA josé " << true << QVariant("María José");
        QTest::newRow("P guarda los blancos internos")
            << Regla::P << "ana  maría" << true << QVariant("Ana  María");
        // The capital goes to the first letter of a word, not its first character, so the opening
        // bracket does not stop "(CUNDINAMARCA)" from becoming "(Cundinamarca)".
        QTest::newRow("P primera letra de la palabra")
            << Regla::P << "bogotá (CUNDINAMARCA)" << true << QVariant("Bogotá (Cundinamarca)");
        QTest::newRow("P en blanco es NULL") << Regla::P << "   " << true << kNulo;
        QTest::newRow("U mayusculas") << Regla::U << " h-12b " << true << QVariant("H-12B");
        QTest::newRow("U vacio es NULL") << Regla::U << "" << true << kNulo;
        QTest::newRow("T recorta")
            << Regla::T << " 300 123 4567 " << true << QVariant("300 123 4567");
        QTest::newRow("E minusculas") << Regla::E << "ANA@X.CO" << true << QVariant("ana@x.co");
        QTest::newRow("E en blanco es NULL") << Regla::E << "  " << true << kNulo;
        QTest::newRow("A sin tocar") << Regla::A << " Pasaporte" << true << QVariant(" Pasaporte");
        QTest::newRow("A vacio es NULL") << Regla::A << "" << true << kNulo;
        // The zero character is added as a QChar because a plain literal would end there. It must
        // vanish without splitting the word, or the "g" after it would become a capital.
        QTest::newRow("P sin caracteres de control")
            << Regla::P << QString("bo") + QChar(0) + "gotá\x01" << true << QVariant("Bogotá");
        QTest::newRow("T guarda los saltos de línea")
            << Regla::T << QString("calle 1\n") + QChar(0x1b) + "piso 2" << true
            << QVariant("calle 1\npiso 2");
        // Control characters are removed before the test for emptiness, so a text made of nothing
        // else ends as NULL.
        QTest::newRow("T solo controles es NULL") << Regla::T << QString(QChar(0)) << true << kNulo;
        QTest::newRow("C sin tocar") << Regla::C << "11001" << true << QVariant("11001");
        QTest::newRow("D marcador es NULL") << Regla::D << "dd/mm/aaaa" << true << kNulo;
        QTest::newRow("D vacio es NULL") << Regla::D << "" << true << kNulo;
        // The day comes first: "05/03/1980" is 5 March, and the result is a QDate rather than
        // text.
        QTest::newRow("D fecha") << Regla::D << "05/03/1980" << true << QVariant(QDate(1980, 3, 5));
        // This rule depends on the insert flag: the same three blanks give NULL when the row is
        // created and an empty, non-null text when it is saved again.
        QTest::newRow("O al crear en blanco es NULL") << Regla::O << "   " << true << kNulo;
        QTest::newRow("O al guardar en blanco es vacio")
            << Regla::O << "   " << false << QVariant("");
        // Unlike P, this rule raises just the first letter of the whole text: "tÉCNICO DENTAL"
        // gives "Técnico dental".
        QTest::newRow("O primera letra")
            << Regla::O << " tÉCNICO DENTAL " << true << QVariant("Técnico dental");
        QTest::newRow("R sin recortar")
            << Regla::R << "  dr. pérez " << false << QVariant("  Dr. Pérez ");
        QTest::newRow("R vacio es NULL") << Regla::R << "" << false << kNulo;
        // Emptiness is judged before trimming here: blanks are trimmed to an empty text that is
        // not NULL, while a text empty from the start is NULL.
        QTest::newRow("Q en blanco es vacio") << Regla::Q << "   " << true << QVariant("");
        QTest::newRow("Q vacio es NULL") << Regla::Q << "" << true << kNulo;
        QTest::newRow("Q recorta")
            << Regla::Q << " calle 5 # 3-20 " << true << QVariant("Calle 5 # 3-20");
        QTest::newRow("N nunca NULL") << Regla::N << "" << true << QVariant("");
        QTest::newRow("N sin recortar")
            << Regla::N << "ANA  RUIZ " << true << QVariant("Ana  Ruiz ");
    }
    void reglas()
    {
        QFETCH(Regla, regla);
        QFETCH(QString, texto);
        QFETCH(bool, insercion);
        QFETCH(QVariant, esperado);
        const QVariant valor = valorEscrito(regla, texto, insercion);
        // Nullness is compared first and a NULL row stops there, because the type inside a null
        // value does not matter.
        QCOMPARE(valor.isNull(), esperado.isNull());
        if (esperado.isNull())
            return;
        // The type must match too, so that a date rule returning text that merely looks like the
        // date fails.
        QCOMPARE(valor.typeId(), esperado.typeId());
        QCOMPARE(valor, esperado);
    }

    void nombreDeLaFoto()
    {
        // The stored name comes from the history number, trimmed and in capitals, plus a fixed
        // ending. The chosen path gives neither its base name nor its extension.
        QCOMPARE(nombreFotoEscrito("/home/ana/foto.jpg", " 0457 ").toString(),
                 QString("0457DP.mvvdd"));
        QCOMPARE(nombreFotoEscrito("/home/ana/foto.jpg", "h12").toString(), QString("H12DP.mvvdd"));
        // With no photo chosen the result is null, whatever the history number. In the next case
        // "h[1]" is put in capitals and its brackets are percent-encoded, giving "H%5B1%5D" before
        // the ending.
        QVERIFY(nombreFotoEscrito("", "0457").isNull());
        // A number the form takes whose characters no file name holds.
        QCOMPARE(nombreFotoEscrito("/home/ana/foto.jpg", "h[1]").toString(),
                 QString("H%5B1%5DDP.mvvdd"));
    }

    void lecturas()
    {
        // An invalid variant and a null of type text both read as empty text. Dates come back day
        // first, and a stored text keeps its outer blanks.
        QCOMPARE(textoLeido(QVariant()), QString());
        QCOMPARE(textoLeido(QVariant(QMetaType(QMetaType::QString))), QString());
        QCOMPARE(textoLeido(QDate(1980, 3, 5)), QString("05/03/1980"));
        QCOMPARE(textoLeido(QString(" O'Brien ")), QString(" O'Brien "));
    }

    void lineasDeSeguimiento()
    {
        // An afternoon hour of one digit shows the 12-hour clock without a leading zero: 14:07:09
        // is written as 2:07:09 PM. The flag chooses between "Crear" and "Guardar".
        const QDateTime momento(QDate(2024, 3, 5), QTime(14, 7, 9));
        QCOMPARE(lineaSeguimiento(true, momento, "Ana"),
                 QString("05/03/2024 2:07:09 PM - KX - Crear - Ana"));
        QCOMPARE(lineaSeguimiento(false, momento, "Beto Ruiz"),
                 QString("05/03/2024 2:07:09 PM - KX - Guardar - Beto Ruiz"));
    }

    void adjuntoLeido()
    {
        QTemporaryDir dir;
        // Opening a QFile for writing does not create missing folders, so the folder has to exist
        // before the files are made.
        QVERIFY(QDir(dir.path()).mkdir("Archivo"));
        const QString carpeta = dir.path() + "/Archivo/";
        // One file lies inside the attachments folder and the other a level above it, so the later
        // refusal of "../fuera.pdf" cannot be put down to a missing file.
        for (const QString &ruta : {carpeta + "H1DA1.pdf", dir.path() + "/fuera.pdf"}) {
            QFile f(ruta);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        // Builds a row as a query would return it; inside this test the name hides the method
        // fila. RegistroUsuario gets no value and stays null, which must read as an empty user.
        const auto fila = [](const QString &archivo, const QVariant &fecha) {
            QSqlRecord r;
            for (const char *c : {"Nombre", "Archivo", "RegistroFecha", "RegistroUsuario"})
                r.append(QSqlField(c, QMetaType(QMetaType::QString)));
            r.setValue("Nombre", "Informe");
            r.setValue("Archivo", archivo);
            r.setValue("RegistroFecha", fecha);
            return r;
        };
        // The saved date may arrive as text, as here, or as a QDateTime, as further down. Both end
        // as a two-digit year and a 24-hour time without seconds.
        const std::optional<FilaAdjunto> a =
            adjuntos::leer(fila("H1DA1.pdf", "2024-03-04 18:30:00"), carpeta);
        QVERIFY(a);
        QCOMPARE(a->guardado, QString("04/03/24 - 18:30"));
        QCOMPARE(a->ruta, carpeta + "H1DA1.pdf");
        QCOMPARE(a->usuario, QString());
        QVERIFY(!a->tipo.isEmpty());
        QCOMPARE(
            adjuntos::leer(fila("H1DA1.pdf", QDateTime(QDate(2024, 3, 1), QTime(9, 5))), carpeta)
                ->guardado,
            QString("01/03/24 - 09:05"));
        // A name that leaves the folder is no file of it, even when such a file exists.
        QVERIFY(!adjuntos::leer(fila("../fuera.pdf", QVariant()), carpeta));
        // A row whose file is not on disk gives no attachment, and neither does an empty folder
        // path, even for a name that exists in the real folder.
        QVERIFY(!adjuntos::leer(fila("falta.pdf", QVariant()), carpeta));
        QVERIFY(!adjuntos::leer(fila("H1DA1.pdf", QVariant()), QString()));
        QCOMPARE(
            adjuntos::textoFaltante("Informe", "/a/b.pdf"),
            QString("No se encontró el documento adjunto 'Informe'\r\n\r\nUbicación: /a/b.pdf"));
    }

    void columnasEscritas_data()
    {
        QTest::addColumn<bool>("conImagen");
        QTest::addColumn<int>("asignaciones");
        // The numbers count assignments in the statement, including the follow-up log that the
        // column lists leave out. The update list thus holds 38 columns without a photo and 39
        // with one.
        QTest::newRow("sin foto") << false << 39;
        QTest::newRow("con foto") << true << 40;
    }
    void columnasEscritas()
    {
        QFETCH(bool, conImagen);
        QFETCH(int, asignaciones);
        const DatosPaciente d;
        // The store's follow-up log is the last one of each statement.
        QCOMPARE(columnasInsercion(d).size() + 1, 40);
        QCOMPARE(columnasActualizacion(d, conImagen).size() + 1, asignaciones);
        // Looks for the column by name as well, since the count alone could be right with a
        // different column added.
        bool imagen = false;
        for (const ColumnaEscrita &c : columnasActualizacion(d, conImagen))
            imagen = imagen || c.columna == "Imagen";
        QCOMPARE(imagen, conImagen);
    }

    // Each column's item and rule, on insert and on update.
    void reglaDeCadaColumna_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<int>("item"); // a text item; a list item as its negative number
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QVariant>("insercion");
        QTest::addColumn<QVariant>("actualizacion");
        const QVariant nulo;
        // A blank address is stored as an empty text on insert but as NULL on update.
        QTest::newRow("Direccion en blanco") << "Direccion" << 13 << "   " << QVariant("") << nulo;
        QTest::newRow("Direccion")
            << "Direccion" << 13 << " calle 5 " << QVariant("Calle 5") << QVariant("Calle 5");
        // The referring name is trimmed on insert, while an update keeps its outer blanks;
        // capitals are set in both.
        QTest::newRow("Remitido") << "Remitido" << -6 << " dr. pérez " << QVariant("Dr. Pérez")
                                  << QVariant(" Dr. Pérez ");
        // The reverse of the address: blank gives NULL on insert and an empty text on update.
        QTest::newRow("Ocupacion en blanco") << "Ocupacion" << -5 << "  " << nulo << QVariant("");
        QTest::newRow("NoHistoria")
            << "NoHistoria" << 1 << " h-7 " << QVariant("H-7") << QVariant("H-7");
        QTest::newRow("NoAfiliacion")
            << "NoAfiliacion" << 14 << "ab 1" << QVariant("AB 1") << QVariant("AB 1");
        QTest::newRow("CorreoE") << "CorreoE" << 12 << " ANA@X.CO " << QVariant("ana@x.co")
                                 << QVariant("ana@x.co");
        QTest::newRow("Zona") << "Zona" << -9 << " Urbana " << QVariant(" Urbana ")
                              << QVariant(" Urbana ");
        QTest::newRow("LugarResidencia") << "LugarResidencia" << -8 << "cali (valle)"
                                         << QVariant("Cali (Valle)") << QVariant("Cali (Valle)");
        QTest::newRow("TelefonoMovil")
            << "TelefonoMovil" << 10 << " 300 " << QVariant("300") << QVariant("300");
    }
    void reglaDeCadaColumna()
    {
        QFETCH(QString, columna);
        QFETCH(int, item);
        QFETCH(QString, texto);
        QFETCH(QVariant, insercion);
        QFETCH(QVariant, actualizacion);
        DatosPaciente d;
        // The sign picks the array: 13 fills texto[13], and -6 fills lista[6].
        if (item > 0)
            d.texto[item] = texto;
        else
            d.lista[-item] = texto;
        const auto valor = [&columna](const QVector<ColumnaEscrita> &columnas) {
            for (const ColumnaEscrita &c : columnas)
                if (c.columna == columna)
                    return c.valor;
            // The marker is neither null nor an expected text, so a column absent from the list
            // fails the test instead of passing as NULL.
            return QVariant(QStringLiteral("<sin columna>"));
        };
        const QVariant nuevo = valor(columnasInsercion(d));
        const QVariant cambiado = valor(columnasActualizacion(d, false));
        // Nullness has its own comparison because toString() gives an empty string for a NULL and
        // for an empty text alike, which would hide the difference between the two.
        QCOMPARE(nuevo.isNull(), insercion.isNull());
        QCOMPARE(cambiado.isNull(), actualizacion.isNull());
        if (!insercion.isNull())
            QCOMPARE(nuevo.toString(), insercion.toString());
        if (!actualizacion.isNull())
            QCOMPARE(cambiado.toString(), actualizacion.toString());
    }

    // Pasted text: control characters go; breaks and tabs become one blank on
    // one line and stay in the notes.
    void sinControles_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("variasLineas");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("una linea") << "Calle 1\r\nApto\t2" << false << "Calle 1 Apto 2";
        // A blank followed by breaks counts as one gap, so "a \n\nb" keeps a single blank between
        // the letters.
        QTest::newRow("blanco antes del salto") << "a \n\nb" << false << "a b";
        // The literal is cut after \x01 because "b" is a hexadecimal digit and would be taken into
        // the escape. Only the escape character itself is removed; the printable "[0m" after it
        // stays.
        QTest::newRow("controles") << QString("a\x01"
                                              "b\x1b"
                                              "[0m\x7f")
                                   << false << "ab[0m";
        QTest::newRow("notas") << "uno\r\ndos\n\ttres\x07" << true << "uno\r\ndos\n\ttres";
        // In the notes a lone carriage return is completed to a full line break, while the row
        // above shows that a lone line feed is left as it is.
        QTest::newRow("retorno solo") << "uno\rdos" << true << "uno\r\ndos";
        QTest::newRow("sin nada que quitar") << "María José" << false << "María José";
    }
    void sinControles()
    {
        QFETCH(QString, texto);
        QFETCH(bool, variasLineas);
        QFETCH(QString, esperado);
        // The namespace is needed because the test slot has the same name and would hide the
        // function.
        QCOMPARE(patients::sinControles(texto, variasLineas), esperado);
    }

    void crearYGuardarDosVeces()
    {
        const RepositorioPacientes repo(m_clinica->cadenaDatos());
        DatosPaciente d = datosDe("  mARÍA josé ", "núñez", " h-77 ", " 52 77 ");
        d.texto[12] = "ANA@X.CO";
        // Replaces the header from datosDe, which would carry the outer blanks of the typed first
        // name; the row is looked up below by the clean full name.
        d.encabezado = "MARÍA JOSÉ NÚÑEZ";
        const QDateTime creado(QDate(2024, 3, 5), QTime(9, 0, 0));
        QVERIFY(repo.insertar(d, "Ana", creado).ok);

        QSqlRecord r = fila("María José Núñez");
        QVERIFY(!r.isEmpty());
        QCOMPARE(r.value("NoHistoria").toString(), QString("H-77"));
        QCOMPARE(r.value("NoIdentificacion").toString(), QString("52 77"));
        QCOMPARE(r.value("PrimerNombre").toString(), QString("María José"));
        QCOMPARE(r.value("CorreoE").toString(), QString("ana@x.co"));
        QVERIFY(r.isNull("FechaNacimiento"));
        QVERIFY(r.isNull("SegundoNombre"));
        QVERIFY(r.isNull("Imagen"));
        QCOMPARE(r.value("Zona").toString(), QString("Urbana"));
        QCOMPARE(r.value("RegistroSeguimiento").toString(),
                 QString("05/03/2024 9:00:00 AM - KX - Crear - Ana"));

        // Each save appends its line in the store, on the row as it was shown.
        d.texto[7] = "01/02/1990";
        // The path is set before both saves, but it is the flag passed to actualizar that decides
        // whether the photo column is written. The stored name is built from the history number.
        d.foto = "/tmp/elegida.jpg";
        const data::FilaRetenida mostrada =
            RepositorioPacientes::filaMostrada("H-77", "52 77", "María José Núñez");
        // The same shown row serves both saves because neither changes the number, identification
        // or name it holds. The dates one and two days later make the order of the log lines
        // visible.
        QVERIFY(repo.actualizar(d, false, mostrada, "Beto", creado.addDays(1)).ok);
        QVERIFY(repo.actualizar(d, true, mostrada, "Ana", creado.addDays(2)).ok);
        r = fila("María José Núñez");
        QCOMPARE(r.value("RegistroSeguimiento").toString(),
                 QString("05/03/2024 9:00:00 AM - KX - Crear - Ana\r\n"
                         "06/03/2024 9:00:00 AM - KX - Guardar - Beto\r\n"
                         "07/03/2024 9:00:00 AM - KX - Guardar - Ana"));
        QCOMPARE(r.value("Imagen").toString(), QString("H-77DP.mvvdd"));
        QCOMPARE(core::Regional::leerFechaGuardada(r.value("FechaNacimiento")), QDate(1990, 2, 1));

        // A row that is not stored as shown is a failure, not a silent success.
        for (const data::FilaRetenida &otra :
             {RepositorioPacientes::filaMostrada("H-77", "NO-EXISTE", "María José Núñez"),
              RepositorioPacientes::filaMostrada("H-78", "52 77", "María José Núñez"),
              RepositorioPacientes::filaMostrada("H-77", "52 77", "María Núñez")}) {
            // The three rows differ from the stored one in a single value each: identification,
            // history number, then name. So every one of the three takes part in finding the row
            // to update.
            const data::ResultadoBd r = repo.actualizar(d, false, otra, "Ana", creado);
            QVERIFY(!r.ok);
            QCOMPARE(r.error.numero, data::Errores::kSinRegistroActual);
        }
    }

    void soloDosColumnasDeBusqueda()
    {
        QVERIFY(m_clinica->agregarPaciente("H1", "Luis Gómez", "1001"));
        const RepositorioPacientes repo(m_clinica->cadenaDatos());
        QVERIFY(repo.buscar("NoIdentificacion", "1001").ok);
        QCOMPARE(repo.buscar("NoIdentificacion", "1001").filas.size(), 1);
        // NoHistoria is a real column and is still refused, so the search accepts names from a
        // fixed choice and not whatever the table has. The second entry is a piece of SQL, which
        // must not reach the statement as a column name.
        for (const QString &columna :
             {QString("NoHistoria"), QString("Nombre = Nombre OR 'x'"), QString()}) {
            const data::ResultadoBd r = repo.buscar(columna, "Luis Gómez");
            QVERIFY(!r.ok);
            QCOMPARE(r.error.numero, data::Errores::kSentenciaNoValida);
            QVERIFY(r.filas.isEmpty());
            // The error detail must not repeat the value searched for, as it is a patient's name.
            QVERIFY(!r.error.detalle.contains("Luis"));
        }
        // A value is bound, never spliced: a quote is just a character.
        QVERIFY(repo.buscar("Nombre", "x' OR '1'='1").ok);
        // The search succeeds and finds nothing, which is a different outcome from the refusals
        // above.
        QVERIFY(repo.buscar("Nombre", "x' OR '1'='1").vacio());
    }
};

// Supplies main and runs the test slots in the order they are declared. The .moc file has to be
// included after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstRegistro)
#include "tst_registro.moc"
