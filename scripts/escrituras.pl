#!/usr/bin/env perl
# Prints the SQL writes of rows that the C++ files given on the command line
# hold in their string literals, read as the compiler reads them: comments
# left out, adjacent literals joined into one ("UPDATE Pacientes " "SET ..."),
# an escape as the character it stands for ("\"" a quote), any letter case.
# One line for each write in a literal: file:line:the literal from that write
# on, the line being the literal's first, its blanks made one; a write after
# another in the same literal has a line of its own. A write is UPDATE (ONLY)
# <table> [[AS] alias] SET, DELETE FROM, REPLACE INTO or INSERT OR REPLACE,
# whatever the table's name holds (quotes and blanks inside them, "_",
# letters with accents, a schema, a placeholder).
use strict;
use warnings;

my $nombre = qr/(?:"[^"]*"|`[^`]*`|\[[^\]]*\]|[^\s"`\[\]])+/;
my $escritura = qr/\b(?:UPDATE\s+(?:ONLY\s+)?$nombre(?:\s+(?:AS\s+)?$nombre)?\s+SET\b|DELETE\s+FROM\b|REPLACE\s+INTO\b|INSERT\s+OR\s+REPLACE\b)/i;

for my $archivo (@ARGV) {
    open(my $f, '<', $archivo) or die "$archivo: $!\n";
    local $/;
    my $texto = <$f>;
    close($f);
    my $n = length($texto);
    my $i = 0;
    my $linea = 1;
    my ($literal, $desde);    # the literal being joined, and its first line
    my $cerrar = sub {
        if (defined $literal) {
            (my $sentencia = $literal) =~ s/\s+/ /g;
            print "$archivo:$desde:" . substr($sentencia, $-[0]) . "\n"
                while $sentencia =~ /$escritura/g;
            undef $literal;
        }
    };
    while ($i < $n) {
        my $c = substr($texto, $i, 1);
        if ($c eq "\n") {
            $linea++;
            $i++;
        } elsif ($c =~ /\s/) {
            $i++;
        } elsif (substr($texto, $i, 2) eq '//') {
            my $fin = index($texto, "\n", $i);
            $i = $fin < 0 ? $n : $fin;
        } elsif (substr($texto, $i, 2) eq '/*') {
            my $fin = index($texto, '*/', $i + 2);
            $fin = $fin < 0 ? $n : $fin + 2;
            $linea += (substr($texto, $i, $fin - $i) =~ tr/\n//);
            $i = $fin;
        } elsif ($c eq '"' || ($c eq 'R' && substr($texto, $i, 2) eq 'R"'
                                && ($i == 0 || substr($texto, $i - 1, 1) !~ /\w/))) {
            my $contenido;
            my $inicio = $linea;
            if ($c eq 'R') {
                my $abre = index($texto, '(', $i + 2);
                my $delim = substr($texto, $i + 2, $abre - $i - 2);
                my $fin = index($texto, ")$delim\"", $abre);
                $contenido = substr($texto, $abre + 1, $fin - $abre - 1);
                $i = $fin + length($delim) + 2;
            } else {
                my $j = $i + 1;
                while ($j < $n && substr($texto, $j, 1) ne '"') {
                    $j += substr($texto, $j, 1) eq '\\' ? 2 : 1;
                }
                $contenido = substr($texto, $i + 1, $j - $i - 1);
                $i = $j + 1;
            }
            $linea += ($contenido =~ tr/\n//);
            # An ordinary literal as the compiler reads it: "\"" is a quote
            # ("UPDATE \"%1\" SET"), "\n" and "\t" blanks.
            $contenido =~ s/\\(.)/$1 eq 'n' ? "\n" : $1 eq 't' ? "\t" : $1/gse if $c eq '"';
            if (defined $literal) {
                $literal .= $contenido;
            } else {
                ($literal, $desde) = ($contenido, $inicio);
            }
        } elsif ($c eq "'" && !($i > 0 && substr($texto, $i - 1, 1) =~ /[0-9A-Fa-f]/
                                 && substr($texto, $i + 1, 1) =~ /[0-9A-Fa-f]/)) {
            # A character literal ('"' among them); a digit separator is none.
            $cerrar->();
            my $j = $i + 1;
            while ($j < $n && substr($texto, $j, 1) ne "'") {
                $j += substr($texto, $j, 1) eq '\\' ? 2 : 1;
            }
            $i = $j + 1;
        } else {
            $cerrar->();
            $i++;
        }
    }
    $cerrar->();
}
