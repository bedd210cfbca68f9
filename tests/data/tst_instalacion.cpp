/*
 * Runs Instalacion::inicializar against temporary clinics and checks what it creates, completes,
 * upgrades or refuses. Tests of a first run build ClinicaPrueba with Instalar::No, while the
 * others start from an installed clinic and take something away or lower its version. The outcome
 * is read from the result's ok flag and messages, from the rows through contar and filasIniciales,
 * and from the names and permissions on disk. Many checks look for the Spanish text of a message,
 * so a change of wording there has to be made here too.
 */
#include "data/Bd.h"
#include "data/Carpetas.h"
#include "data/Clave.h"
#include "data/Conexiones.h"
#include "data/Esquema.h"
#include "data/Instalacion.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/EstructuraAntigua.h"

#include <QDir>
#include <QDirIterator>
#include <QTest>

using namespace data;

namespace
{

// Every file and folder under `carpeta`, relative to it.
QStringList contenido(const QString &carpeta)
{
    // Hidden entries are listed as well, so a stray dot file would show up. QDirIterator promises
    // no order, hence the sort: two listings can then be compared directly. Only names are
    // compared, not what the files hold.
    QStringList r;
    QDirIterator it(carpeta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        r << QDir(carpeta).relativeFilePath(it.next());
    r.sort();
    return r;
}

// An empty list means either no tables or a store that could not be opened.
QStringList tablas(const QString &cadena)
{
    Conexion c(cadena);
    return c.abierta() ? c.db().tables() : QStringList();
}

// Gives -1 when the query fails or returns no row, so a real count of 0 stays distinct. COUNT(*)
// on a table that does not exist gives -1, and a comparison with 0 therefore also proves that the
// table is there.
int contar(const QString &cadena, const QString &sql, const QVariantList &valores = {})
{
    const ResultadoBd r = Bd::consultar(cadena, sql, valores);
    return r.ok && !r.vacio() ? r.filas.first().value(0).toInt() : -1;
}

// The starting rows of a new store.
void filasIniciales(const QString &cadena)
{
    // A failed QVERIFY or QCOMPARE in this helper returns from the helper only: the test is marked
    // as failed, but the caller goes on with its next line.
    const ResultadoBd admin = Bd::consultar(
        cadena, "SELECT Contraseña, Activo FROM Usuarios WHERE Nombre = ?", {"Administrador"});
    QVERIFY(admin.ok);
    QCOMPARE(admin.filas.size(), 1);
    QVERIFY(Clave::verificar(admin.valor(0, "Contraseña").toString(),
                             ClinicaPrueba::claveAdministrador()) == Clave::Verificacion::Correcta);
    // The counts must be exactly one, so a second run that inserted the rows again would fail here
    // just as a missing row does.
    QCOMPARE(contar(cadena, "SELECT COUNT(*) FROM OpcionesZUV"), 1);
    QCOMPARE(contar(cadena, "SELECT COUNT(*) FROM OpcionesKX"), 1);
    QCOMPARE(contar(cadena, "SELECT COUNT(*) FROM Entidades WHERE Nombre = ?", {"Particular"}), 1);
}

// The tests compare these sets for equality, so one extra bit for group or others fails. A folder
// needs the execute bit as well, or its owner could not enter it.
constexpr QFile::Permissions kSoloDueno = QFile::ReadOwner | QFile::WriteOwner;
constexpr QFile::Permissions kCarpetaDueno = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

QFile::Permissions permisos(const QString &ruta)
{
    // The user bits repeat the owner's; only the owner, group and other bits count.
    return QFileInfo(ruta).permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

} // namespace

class TstInstalacion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The limits are 4 and 10 characters: "abc" has 3 and "abcdefghijk" has 11. "   ab   " has 8
    // with its blanks but 2 without them, and its refusal shows that blanks around the password do
    // not count towards the length.
    void claveRechazadaNoCreaNada_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::newRow("corta") << "abc";
        QTest::newRow("larga") << "abcdefghijk";
        QTest::newRow("blancos alrededor") << "   ab   ";
        QTest::newRow("vacia") << "";
    }
    void claveRechazadaNoCreaNada()
    {
        QFETCH(QString, clave);
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.valida());
        const QStringList antes = contenido(clinica.programa());
        QVERIFY(Instalacion::necesitaClaveAdministrador());

        const Instalacion::Resultado r = Instalacion::inicializar(clave, QString());
        QVERIFY(!r.ok);
        QVERIFY2(r.mensajes.join(' ').contains("entre 4 y 10 caracteres"),
                 qPrintable(r.mensajes.join(' ')));
        // The folder is compared before the store is opened on the next line, so whatever opening
        // a connection may leave on disk cannot affect the comparison.
        QCOMPARE(contenido(clinica.programa()), antes);
        QCOMPARE(tablas(clinica.cadenaDatos()), QStringList());
    }

    void creaTodoConLaClave()
    {
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        const Instalacion::Resultado r =
            Instalacion::inicializar(ClinicaPrueba::claveAdministrador(), QString());
        QVERIFY2(r.ok, qPrintable(r.mensajes.join(' ')));
        // On a list, contains looks for a whole element, so this message must match to the letter.
        // The checks that join the messages first accept a part of the text.
        QVERIFY(r.mensajes.contains("Base de datos creada con la cuenta Administrador."));
        filasIniciales(clinica.cadenaDatos());
        QVERIFY(!Instalacion::necesitaClaveAdministrador());

        // A second run needs no password and changes nothing.
        const Instalacion::Resultado otra = Instalacion::inicializar(QString(), QString());
        QVERIFY2(otra.ok, qPrintable(otra.mensajes.join(' ')));
        QVERIFY(otra.mensajes.contains("La base de datos ya existe; no se cambió nada."));
        filasIniciales(clinica.cadenaDatos());
    }

    // What a first start interrupted after creating the tables left behind:
    // the next run adds the rows.
    void completaLasFilasQueFaltan()
    {
        // The tables are made directly with Esquema::crear and get no rows. The braces close that
        // connection before the installation works on the same store.
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.crearAlmacenVacio());
        {
            Conexion c(clinica.cadenaDatos());
            QString error;
            QVERIFY2(Esquema::crear(c, Esquema::tablasPrincipales(), &error), qPrintable(error));
        }
        // The tables exist and the password is still asked for: the missing account decides it. In
        // completaSinClaveLoQueNoEsLaCuenta other starting rows are missing, the account is there,
        // and the answer is no.
        QVERIFY(Instalacion::necesitaClaveAdministrador());
        const Instalacion::Resultado r =
            Instalacion::inicializar(ClinicaPrueba::claveAdministrador(), QString());
        QVERIFY2(r.ok, qPrintable(r.mensajes.join(' ')));
        QVERIFY2(r.mensajes.join(' ').contains("Se completaron los datos iniciales"),
                 qPrintable(r.mensajes.join(' ')));
        filasIniciales(clinica.cadenaDatos());
    }

    // A store of an earlier version upgraded by a run: what the upgrade
    // renamed on a server comes back for the error log, as at a start.
    void actualizaYDiceLosNombres()
    {
        using namespace estructuraantigua;
        ClinicaPrueba clinica;
        QVERIFY(estructuraAntigua(clinica, "VIEJA", {{"cA", "TXTCT", true}}));
        // The store is set one version before the step that renames. The message checked below
        // says 7, so the two agree only while kVersionNombresPlegados is 8.
        QVERIFY(ponerVersion(clinica.cadenaDatos(), kVersionNombresPlegados - 1));
        const Instalacion::Resultado r = Instalacion::inicializar(QString(), QString());
        QVERIFY2(r.ok, qPrintable(r.mensajes.join(' ')));
        QVERIFY2(r.mensajes.join(' ').contains("se actualizó de la versión 7"),
                 qPrintable(r.mensajes.join(' ')));
        // The report is compared whole and in order: column, key, then table. Only PostgreSQL has
        // names to report, each one turned to lower case, such as "cA" to ca; on SQLite the list
        // must be empty.
        QCOMPARE(r.informe,
                 ClinicaPrueba::enPostgresql()
                     ? QStringList({"La columna \"cA\" del documento VIEJA se llama ahora ca.",
                                    "La clave \"VIEJAPrimaryKey\" del documento VIEJA se llama "
                                    "ahora viejaprimarykey.",
                                    "La tabla \"VIEJA\" del documento VIEJA se llama ahora vieja."})
                     : QStringList());
    }

    void completaSinClaveLoQueNoEsLaCuenta()
    {
        ClinicaPrueba clinica;
        // The account stays and two other starting rows go, so a run without a password has to be
        // enough to put them back.
        QVERIFY(Bd::ejecutar(clinica.cadenaDatos(), "DELETE FROM Entidades").ok);
        QVERIFY(Bd::ejecutar(clinica.cadenaDatos(), "DELETE FROM OpcionesKX").ok);
        QVERIFY(!Instalacion::necesitaClaveAdministrador());
        const Instalacion::Resultado r = Instalacion::inicializar(QString(), QString());
        QVERIFY2(r.ok, qPrintable(r.mensajes.join(' ')));
        QVERIFY(r.mensajes.join(' ').contains("la entidad Particular"));
        filasIniciales(clinica.cadenaDatos());
    }

    // A checkout whose reference files were deleted by hand still gets its
    // store; one message names every missing file, and the files present
    // are imported.
    void archivosDeReferenciaQueFaltan()
    {
        // The folder holds one of the three reference files, with a header and two rows; the
        // header does not count, so 2 departments are expected.
        QTemporaryDir referencias;
        QVERIFY(referencias.isValid());
        QFile departamentos(referencias.filePath("departamentos.csv"));
        QVERIFY(departamentos.open(QIODevice::WriteOnly));
        departamentos.write("code,name\n05,ANTIOQUIA\n08,ATLÁNTICO\n");
        // QFile buffers its writes; closing it puts the text on disk before the installation reads
        // it.
        departamentos.close();

        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        const Instalacion::Resultado r =
            Instalacion::inicializar(ClinicaPrueba::claveAdministrador(), referencias.path());
        const QString todo = r.mensajes.join('\n');
        QVERIFY2(r.ok, qPrintable(todo));
        // filter keeps the messages that contain "Faltan". There must be one for both files, not
        // one per file, and it must leave out the file that is present.
        const QStringList faltan = r.mensajes.filter("Faltan");
        QCOMPARE(faltan.size(), 1);
        QVERIFY2(faltan.first().contains("cie10.csv, ciudades.csv"), qPrintable(todo));
        QVERIFY2(!faltan.first().contains("departamentos.csv"), qPrintable(todo));
        filasIniciales(clinica.cadenaDatos());
        QCOMPARE(contar(clinica.cadenaReferencia(), "SELECT COUNT(*) FROM Departamentos"), 2);
        // The 0 means that the CIE10 table was created and is empty; a missing table would give
        // -1.
        QCOMPARE(contar(clinica.cadenaReferencia(), "SELECT COUNT(*) FROM CIE10"), 0);
    }

    // A reference file's value is taken only as long as its column: one
    // longer is refused naming the file, the line and the column, on either
    // store (a server refused it in its own words; SQLite kept it whole, and
    // a code of megabytes made the import crawl and its lists freeze).
    // Lengths count characters, as the columns do.
    void valorDeReferenciaAcotadoPorSuColumna_data()
    {
        // The rows stand on both sides of each limit: a code of 10 characters is taken and one of
        // 11 refused, a description of 255 and 256, a city of 100 and 101. Columns count from 1,
        // so the city name, after two codes, is column 3.
        QTest::addColumn<QString>("archivo");
        QTest::addColumn<QString>("linea");
        QTest::addColumn<int>("columna"); // 0: taken
        const QString cie = "cie10.csv", ciudades = "ciudades.csv";
        const QString departamentos = "departamentos.csv";
        // Puts the value in CSV quotes, so the longest description goes through the reading of
        // quoted fields and must be refused there too.
        const auto citado = [](const QString &t) { return '"' + t + '"'; };
        QTest::newRow("código de once") << cie << "ABCDEFGHIJK,Cólera" << 1;
        QTest::newRow("descripción de 256") << cie << "Q01," + QString(256, 'x') << 2;
        QTest::newRow("descripción de diez millones")
            << cie << "Q01," + citado(QString(10'000'000, u'Á')) << 2;
        QTest::newRow("departamento de 101") << departamentos << "99," + QString(101, 'D') << 2;
        QTest::newRow("ciudad de 101") << ciudades << "05,05999," + QString(101, 'C') << 3;
        QTest::newRow("código de diez") << cie << "ABCDEFGHIJ,Cólera" << 0;
        QTest::newRow("descripción de 255 con tildes") << cie << "Q01," + QString(255, u'Á') << 0;
        // This character lies outside the basic plane and takes two units in a QString, so 255 of
        // them have a size() of 510. A limit measured with size() would refuse a value that fits
        // its column.
        QString fuera;
        for (int i = 0; i < 255; ++i)
            fuera += QString::fromUcs4(U"\U0001F9B7");
        QTest::newRow("descripción de 255 fuera del primer plano") << cie << "Q01," + fuera << 0;
        QTest::newRow("ciudad de 100") << ciudades << "05,05999," + QString(100, 'C') << 0;
    }
    void valorDeReferenciaAcotadoPorSuColumna()
    {
        QFETCH(QString, archivo);
        QFETCH(QString, linea);
        QFETCH(int, columna);
        QTemporaryDir referencias;
        QVERIFY(referencias.isValid());
        const QMap<QString, QString> cabeceras{{"cie10.csv", "code,description\nA00,Cólera\n"},
                                               {"departamentos.csv", "code,name\n05,ANTIOQUIA\n"},
                                               {"ciudades.csv", "a,b,c\n05,05001,MEDELLÍN\n"}};
        for (auto it = cabeceras.cbegin(); it != cabeceras.cend(); ++it) {
            // The file is closed when f goes out of scope at the end of each turn, before the
            // installation reads the folder.
            QFile f(referencias.filePath(it.key()));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write((it.value() + (it.key() == archivo ? linea + "\n" : QString())).toUtf8());
        }

        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        const Instalacion::Resultado r =
            Instalacion::inicializar(ClinicaPrueba::claveAdministrador(), referencias.path());
        const QString todo = r.mensajes.join('\n');
        // Only cie10.csv and ciudades.csv have accepted rows in the data, so the expected text
        // knows just those two names. An accepted row for departamentos.csv would need a third
        // case.
        if (columna == 0) {
            QVERIFY2(r.ok, qPrintable(todo.left(500)));
            QVERIFY2(todo.contains(QString("%1: 2 registros importados")
                                       .arg(archivo == "cie10.csv" ? "CIE10" : "Ciudades")),
                     qPrintable(todo.left(500)));
            return;
        }
        QVERIFY(!r.ok);
        const QStringList dichos = r.mensajes.filter(archivo);
        QCOMPARE(dichos.size(), 1);
        const QString &dicho = dichos.first();
        // The comma after the number is part of the match: without it, "columna 1" would also be
        // found in "columna 10".
        QVERIFY2(dicho.contains(QString("línea 3, columna %1,").arg(columna)),
                 qPrintable(dicho.left(500)));
        // The refused value can be ten million characters long, so a short message shows that it
        // is not repeated whole. The failure texts in this test are cut with left(500) for the
        // same reason.
        QVERIFY2(dicho.size() < 200, qPrintable(dicho.left(500)));
        // The other files are imported still; nothing is created.
        QVERIFY2(todo.contains("No se creó nada"), qPrintable(todo.left(500)));
    }

    // The tables and the rows are one transaction: a row that cannot be
    // written leaves no table behind.
    void filaFallidaNoDejaTablas()
    {
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        QVERIFY(clinica.crearAlmacenVacio());
        {
            // A payers table of some other program, without the column "Activo".
            QVERIFY(Bd::ejecutar(clinica.cadenaDatos(),
                                 "CREATE TABLE Entidades (NoIdentificacion VARCHAR(50), "
                                 "Nombre VARCHAR(255))")
                        .ok);
        }
        // The table above makes the payer row impossible to write, since its column "Activo" is
        // missing, so the failure comes from a row and not from the password.
        const Instalacion::Resultado r =
            Instalacion::inicializar(ClinicaPrueba::claveAdministrador(), QString());
        QVERIFY(!r.ok);
        QVERIFY2(r.mensajes.join(' ').contains("No se creó nada"),
                 qPrintable(r.mensajes.join(' ')));
        // Both SQLite and PostgreSQL can undo CREATE TABLE inside a transaction, which is what
        // these checks rely on. With no version table left, versionGuardada gives 0.
        Conexion c(clinica.cadenaDatos());
        QVERIFY(c.abierta());
        QVERIFY(!Esquema::tablaExiste(c, "Usuarios"));
        QVERIFY(!Esquema::tablaExiste(c, "ZUVEsquema"));
        QCOMPARE(Esquema::versionGuardada(c), 0);
    }

    void soloElDuenoLee()
    {
        ClinicaPrueba clinica;
        QVERIFY(clinica.valida());
        const QString programa = clinica.programa();
        QVERIFY(clinica.agregarPaciente("H1", "Ana", "1")); // a write: -wal and -shm appear
        // These two files are checked with either store; the data file and its companions are
        // added only for SQLite, as a server keeps its data elsewhere.
        QStringList archivos = {Conexiones::kArchivoIni, Conexiones::kArchivoReferencia};
        if (!ClinicaPrueba::enPostgresql()) {
            FuenteDatos f;
            QVERIFY(Conexiones::resolver(clinica.cadenaDatos(), f));
            Conexion abierta(f, false); // keeps the WAL files while we look
            // SQLite removes the -wal and -shm files when the last connection closes, so this
            // write and the loop below must stay in the scope of abierta.
            QVERIFY(abierta.ejecutar("UPDATE Pacientes SET Notas = ?", {"x"}).ok);
            for (const char *sufijo : {"", "-wal", "-shm"}) {
                const QString archivo = Conexiones::kArchivoDatos + QString(sufijo);
                // A file that does not exist reports no permissions at all, so existence is
                // checked first to make the failure say what is wrong.
                QVERIFY2(QFileInfo::exists(programa + archivo), qPrintable(archivo));
                QCOMPARE(permisos(programa + archivo), kSoloDueno);
            }
        }
        for (const QString &a : archivos)
            QCOMPARE(permisos(programa + a), kSoloDueno);
        for (const char *carpeta :
             {"ZUV Datos", "ZUV Datos/Archivo", "ZUV Datos/Plantillas", "ZUV Datos/Referencias"})
            QCOMPARE(permisos(programa + carpeta), kCarpetaDueno);
    }

    // A program folder that is not there yet: created only by a run that is
    // accepted, and then readable only by its owner.
    void carpetaNueva_data()
    {
        QTest::addColumn<QString>("clave");
        QTest::addColumn<bool>("aceptada");
        QTest::newRow("clave corta") << "ab" << false;
        QTest::newRow("clave aceptada") << ClinicaPrueba::claveAdministrador() << true;
    }
    void carpetaNueva()
    {
        QFETCH(QString, clave);
        QFETCH(bool, aceptada);
        if (ClinicaPrueba::enPostgresql())
            QSKIP("a server store is named in the program folder's Conexiones.ini");
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        // programa() ends with a slash, so this names a folder inside the temporary one, which
        // nothing has created yet.
        const QString nueva = clinica.programa() + "nueva";
        qputenv("CLINARA_HOME", nueva.toUtf8());
        const Instalacion::Resultado r = Instalacion::inicializar(clave, QString());
        // The variable is put back before the first check. A failed check returns at once and
        // would otherwise leave the whole process pointing at the new folder.
        qputenv("CLINARA_HOME", clinica.programa().toUtf8());
        QVERIFY2(r.ok == aceptada, qPrintable(r.mensajes.join(' ')));
        if (!aceptada) {
            // A refused password must be noticed before the folder is made; a folder left behind,
            // even an empty one, fails here.
            QVERIFY(!QFileInfo::exists(nueva));
            return;
        }
        QCOMPARE(permisos(nueva), kCarpetaDueno);
        QCOMPARE(permisos(nueva + "/" + Conexiones::kArchivoDatos), kSoloDueno);
    }

    void carpetaExistenteConservaSusPermisos()
    {
        ClinicaPrueba clinica(QString(), false, ClinicaPrueba::Instalar::No);
        // Shared on purpose with a group, as the README explains.
        const auto compartida =
            kCarpetaDueno | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup;
        QVERIFY(QDir().mkdir(clinica.programa() + "ZUV Datos"));
        // The permissions are set in a separate step because those given by mkdir depend on the
        // umask of whoever runs the test.
        QVERIFY(QFile::setPermissions(clinica.programa() + "ZUV Datos", compartida));
        const Instalacion::Resultado r =
            Instalacion::inicializar(ClinicaPrueba::claveAdministrador(), QString());
        QVERIFY2(r.ok, qPrintable(r.mensajes.join(' ')));
        // The existing folder keeps the bits for the group, while the subfolder made by this run
        // is for the owner only: permissions are not inherited from the parent.
        QCOMPARE(permisos(clinica.programa() + "ZUV Datos"), compartida);
        QCOMPARE(permisos(clinica.programa() + "ZUV Datos/Archivo"), kCarpetaDueno);
    }
};

// This main creates no GUI application, so the tests here must stay clear of widgets. The .moc is
// included below because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TstInstalacion)
#include "tst_instalacion.moc"
